/*
 * Builds and refreshes a horizontally scrolling row of destinations from the state of a
 * ShellController. render() compares the visible items with the destinations shown, rebuilds the
 * row only when they differ, then sets the selection and badges on whatever stands there. A click
 * goes out as itemChosen; the selection follows at the next render().
 */
#include "app/shell/bottom_navigation.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>

#include "app/shell/bottom_nav_destination.h"
#include "app/shell/shell_controller.h"
#include "config/app_colors.h"
#include "config/slim_scroll_bar.h"

namespace zivora::app {

BottomNavigation::BottomNavigation(QWidget* parent) : QWidget(parent), scroll_(new QScrollArea(this)) {
  // The theme's marker for the bar's white background.
  setObjectName(QStringLiteral("bottomNavigation"));
  setAttribute(Qt::WA_StyledBackground);
  setFixedHeight(barHeight);

  // In a window too narrow for every destination, the row scrolls rather than widen the window.
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("bottomNavigationRow"));
  row_ = new QHBoxLayout(row);
  row_->setContentsMargins(4, 0, 4, 0);
  row_->setSpacing(0);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The scroll area stretches the row to fill the bar, and scrolls once the row's minimum width
  // exceeds it.
  scroll_->setWidgetResizable(true);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea, QWidget#bottomNavigationRow { background: transparent; }") +
                         slimScrollBarStyle(Qt::Horizontal, 6, AppColors::pageBackground, AppColors::mutedText));
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setWidget(row);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_);
}

void BottomNavigation::render(const ShellController& shell) {
  const std::vector<NavItem> visible = shell.visibleItems();
  // The four-iterator std::equal also answers false when the lengths differ, so an item added or
  // removed at the end counts as a change.
  const bool sameItems =
      std::equal(visible.begin(), visible.end(), destinations_.begin(), destinations_.end(),
                 [](const NavItem& item, const BottomNavDestination* shown) { return item == shown->item(); });
  if (!sameItems) {
    // Deleting a destination also takes it out of row_; the vector is cleared next, so that no
    // dangling pointer stays in it.
    for (BottomNavDestination* destination : destinations_) delete destination;
    destinations_.clear();
    for (const NavItem& item : visible) {
      auto* destination = new BottomNavDestination(item);
      row_->addWidget(destination);
      // The page is captured by value, since item refers into a vector that ends with this call.
      connect(destination, &BottomNavDestination::clicked, this, [this, page = item.page] { emit itemChosen(page); });
      destinations_.push_back(destination);
    }
  }
  const std::optional<NavItem> current = shell.currentItem();
  for (BottomNavDestination* destination : destinations_) {
    destination->setSelected(current && destination->item() == *current);
    destination->setBadge(shell.badgeText(destination->item()));
  }
  // Once the row is laid out anew (the selected destination widens for its label).
  QTimer::singleShot(0, this, &BottomNavigation::revealSelected);
}

// Does nothing while no destination is selected, as when no item is visible.
void BottomNavigation::revealSelected() {
  const auto selected = std::find_if(destinations_.begin(), destinations_.end(),
                                     [](const BottomNavDestination* destination) { return destination->isSelected(); });
  if (selected != destinations_.end()) scroll_->ensureWidgetVisible(*selected, 0, 0);
}

}  // namespace zivora::app
