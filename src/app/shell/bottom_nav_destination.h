// One destination of the bottom navigation bar: its icon with the badge, and its label while it is selected.
#pragma once

#include <QAbstractButton>
#include <optional>

#include "app/shell/nav_item.h"

namespace zivora::app {

class BottomNavDestination : public QAbstractButton {
  Q_OBJECT

 public:
  explicit BottomNavDestination(NavItem item, QWidget* parent = nullptr);

  const NavItem& item() const { return item_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  const std::optional<QString>& badge() const { return badge_; }
  void setBadge(const std::optional<QString>& badge);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The label as drawn under the selected destination; empty under the others.
  QString shownLabel() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  QFont labelFont() const;
  int labelWidth() const;

  NavItem item_;
  bool selected_ = false;
  std::optional<QString> badge_;
};

}  // namespace zivora::app
