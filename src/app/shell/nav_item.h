// One entry of the main shell's navigation menu, and the whole menu in display order.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/services/shell_page.h"

namespace zivora::app {

// The count an item shows as its badge.
enum class NavBadge { None, CustomerDebts, SupplierDebts, EventOrders, Rentals };

struct NavItem {
  // At once the translation key of the label, the permission key the item needs and the screen
  // key the shop modules test.
  QString key;
  // The name of an icon of the resources (AppIcon).
  QString icon;
  ShellPage page = ShellPage::Dashboard;
  NavBadge badge = NavBadge::None;

  bool operator==(const NavItem&) const = default;

  // The 22 items, one per page, in display order.
  static const std::vector<NavItem>& all();
  // The item that shows that page.
  static const NavItem& of(ShellPage page);
  // The count as decimal text when it is 1 or more, none otherwise.
  static std::optional<QString> badgeText(qint64 count);
};

}  // namespace zivora::app
