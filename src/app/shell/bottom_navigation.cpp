#include "app/shell/bottom_navigation.h"

#include <QHBoxLayout>
#include <algorithm>

#include "app/shell/bottom_nav_destination.h"
#include "app/shell/shell_controller.h"

namespace zivora::app {

BottomNavigation::BottomNavigation(QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this)) {
  // The theme's marker for the bar's white background.
  setObjectName(QStringLiteral("bottomNavigation"));
  setAttribute(Qt::WA_StyledBackground);
  setFixedHeight(barHeight);
  row_->setContentsMargins(4, 0, 4, 0);
  row_->setSpacing(0);
}

void BottomNavigation::render(const ShellController& shell) {
  const std::vector<NavItem> visible = shell.visibleItems();
  const bool sameItems =
      std::equal(visible.begin(), visible.end(), destinations_.begin(), destinations_.end(),
                 [](const NavItem& item, const BottomNavDestination* shown) { return item == shown->item(); });
  if (!sameItems) {
    for (BottomNavDestination* destination : destinations_) delete destination;
    destinations_.clear();
    for (const NavItem& item : visible) {
      auto* destination = new BottomNavDestination(item, this);
      row_->addWidget(destination);
      connect(destination, &BottomNavDestination::clicked, this, [this, page = item.page] { emit itemChosen(page); });
      destinations_.push_back(destination);
    }
  }
  const std::optional<NavItem> current = shell.currentItem();
  for (BottomNavDestination* destination : destinations_) {
    destination->setSelected(current && destination->item() == *current);
    destination->setBadge(shell.badgeText(destination->item()));
  }
}

}  // namespace zivora::app
