// The start-up page shown when the chosen database cannot be opened: the failure and the two ways out.
#pragma once

#include <QString>
#include <QWidget>

namespace zivora::app {

// Its texts are French whatever the language.
class DatabaseErrorPage : public QWidget {
  Q_OBJECT

 public:
  explicit DatabaseErrorPage(const QString& errorText, QWidget* parent = nullptr);

 signals:
  void retryRequested();
  void otherDatabaseRequested();
};

}  // namespace zivora::app
