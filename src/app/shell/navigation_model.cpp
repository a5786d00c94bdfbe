/*
 * Filters the menu by two questions, both put to the predicates anew at each call, so no stored
 * answer can outlast a change of rights or modules. visibleItems() is the base of itemOf(), on
 * which settledPage() rests.
 */
#include "app/shell/navigation_model.h"

#include <algorithm>

namespace zivora::app {

NavigationModel::NavigationModel(Predicate can, Predicate showsScreen)
    : can_(std::move(can)), showsScreen_(std::move(showsScreen)) {}

// A screen the modules hide stays hidden whatever the user's rights, settings included.
bool NavigationModel::isVisible(const NavItem& item) const {
  if (!showsScreen_(item.key)) return false;
  return can_(item.key) || (item.key == QLatin1String("settings") && can_(QStringLiteral("users")));
}

std::vector<NavItem> NavigationModel::visibleItems() const {
  std::vector<NavItem> visible;
  for (const NavItem& item : NavItem::all()) {
    if (isVisible(item)) visible.push_back(item);
  }
  return visible;
}

bool NavigationModel::showsPage(ShellPage page) const {
  const auto& items = NavItem::all();
  return std::any_of(items.begin(), items.end(),
                     [&](const NavItem& item) { return item.page == page && isVisible(item); });
}

std::optional<NavItem> NavigationModel::itemOf(ShellPage page) const {
  const std::vector<NavItem> visible = visibleItems();
  if (visible.empty()) return std::nullopt;
  const auto item =
      std::find_if(visible.begin(), visible.end(), [page](const NavItem& each) { return each.page == page; });
  // With only "pos" and "stock" visible, Dashboard is not found and gives the item of "pos", the
  // earlier in the menu.
  return item != visible.end() ? *item : visible.front();
}

ShellPage NavigationModel::settledPage(ShellPage page) const {
  const std::optional<NavItem> item = itemOf(page);
  return item ? item->page : page;
}

}  // namespace zivora::app
