// The signed-in user at the foot of the side bar: avatar, name above role, and an arrow; a tap opens the user menu.
#pragma once

#include <QAbstractButton>

class QLabel;

namespace zivora::app {

class SideBarUserBlock : public QAbstractButton {
  Q_OBJECT

 public:
  explicit SideBarUserBlock(QWidget* parent = nullptr);

  // The name and role label as shown.
  void setUser(const QString& name, const QString& role);
  QString shownName() const;
  QString shownRole() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* name_;
  QLabel* role_;
};

}  // namespace zivora::app
