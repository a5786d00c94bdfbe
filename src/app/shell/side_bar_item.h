// One navigation item of the side bar: icon, label and badge, highlighted while its page is shown.
#pragma once

#include <QAbstractButton>
#include <optional>

#include "app/shell/badge_tag.h"
#include "app/shell/nav_item.h"

namespace zivora::app {

class SideBarItem : public QAbstractButton {
  Q_OBJECT

 public:
  explicit SideBarItem(NavItem item, QWidget* parent = nullptr);

  const NavItem& item() const { return item_; }
  bool isCurrent() const { return current_; }
  void setCurrent(bool current);
  const std::optional<QString>& badge() const { return badge_; }
  void setBadge(const std::optional<QString>& badge);

  QSize sizeHint() const override;
  // The label as drawn: cut with an ellipsis when the item is too narrow for it.
  QString shownLabel() const;
  // True while it holds the focus reached from the keyboard, and draws its focus mark.
  bool showsFocusMark() const { return hasFocus() && keyboardFocus_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Return and Enter activate the item like Space.
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void retranslate();
  // Places of the left-to-right layout; painting mirrors them for right-to-left.
  QRect iconRect() const;
  BadgeTag badgeTag() const;
  QRect tagRect() const;
  QRect labelRect() const;
  QFont labelFont() const;

  NavItem item_;
  bool current_ = false;
  std::optional<QString> badge_;
  bool keyboardFocus_ = false;
};

}  // namespace zivora::app
