// The page of a work area whose screen is not in the program yet: its navigation title only.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace zivora::app {

class PlaceholderPage : public QWidget {
  Q_OBJECT

 public:
  // `titleKey` is the navigation key of the page, looked up in the language in use.
  explicit PlaceholderPage(QString titleKey, QWidget* parent = nullptr);

  QString title() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  QString titleKey_;
  QLabel* title_;
};

}  // namespace zivora::app
