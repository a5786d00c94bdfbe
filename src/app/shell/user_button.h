// The app bar's user button: avatar, the user's name and a drop-down arrow; a tap opens the user menu.
#pragma once

#include <QAbstractButton>

class QLabel;

namespace zivora::app {

class UserButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit UserButton(QWidget* parent = nullptr);

  void setName(const QString& name);
  QString shownName() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* name_;
};

}  // namespace zivora::app
