// The start-up page shown when the chosen database cannot be opened: the failure and the two ways out.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace zivora::app {

// Its texts are French whatever the language. The failure's own text comes from outside (the
// database client, a host name from a file) and may be of any size: the page shows a few of its
// lines, each on one line cut to the page's width.
class DatabaseErrorPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int shownLines = 6;

  explicit DatabaseErrorPage(const QString& errorText, QWidget* parent = nullptr);

  // The lines shown under the message: each trimmed and clipped, blank ones left out; "…" stands
  // for the lines past the first `shownLines`.
  static QStringList detailLines(const QString& errorText);

 signals:
  void retryRequested();
  void otherDatabaseRequested();
};

}  // namespace zivora::app
