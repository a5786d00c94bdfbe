// Which navigation items the signed-in user sees, and which page the shell settles on.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "app/shell/nav_item.h"

namespace zivora::app {

// An item is visible when the shop modules show its screen and the user holds its key; the
// settings item also for the key "users".
class NavigationModel {
 public:
  using Predicate = std::function<bool(const QString&)>;

  // `can` answers for a permission key, `showsScreen` for a navigation key.
  NavigationModel(Predicate can, Predicate showsScreen);

  // In the menu's order.
  std::vector<NavItem> visibleItems() const;
  bool showsPage(ShellPage page) const;
  // The first visible item that shows the page, else the first visible item; none when no item
  // is visible.
  std::optional<NavItem> itemOf(ShellPage page) const;
  // The page itself while a visible item shows it; else the first visible item's page; the page
  // itself when no item is visible.
  ShellPage settledPage(ShellPage page) const;

 private:
  bool isVisible(const NavItem& item) const;

  Predicate can_;
  Predicate showsScreen_;
};

}  // namespace zivora::app
