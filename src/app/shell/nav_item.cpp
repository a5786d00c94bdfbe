#include "app/shell/nav_item.h"

#include <algorithm>

namespace zivora::app {

const std::vector<NavItem>& NavItem::all() {
  static const std::vector<NavItem> items = {
      {QStringLiteral("dashboard"), QStringLiteral("dashboard"), 0, NavBadge::None},
      {QStringLiteral("statistics"), QStringLiteral("insights"), 1, NavBadge::None},
      {QStringLiteral("expenses"), QStringLiteral("receipt_long"), 15, NavBadge::None},
      {QStringLiteral("pos"), QStringLiteral("point_of_sale"), 2, NavBadge::None},
      {QStringLiteral("tables"), QStringLiteral("table_restaurant_outlined"), 20, NavBadge::None},
      {QStringLiteral("bippers"), QStringLiteral("notifications_active_outlined"), 21, NavBadge::None},
      {QStringLiteral("cash_register"), QStringLiteral("account_balance_wallet_outlined"), 17, NavBadge::None},
      {QStringLiteral("products"), QStringLiteral("inventory_2"), 3, NavBadge::None},
      {QStringLiteral("staff"), QStringLiteral("badge"), 4, NavBadge::None},
      {QStringLiteral("customers"), QStringLiteral("people"), 5, NavBadge::None},
      {QStringLiteral("customer_debts"), QStringLiteral("receipt"), 6, NavBadge::CustomerDebts},
      {QStringLiteral("suppliers"), QStringLiteral("business"), 7, NavBadge::None},
      {QStringLiteral("supplier_debts"), QStringLiteral("receipt_long"), 8, NavBadge::SupplierDebts},
      {QStringLiteral("event_orders"), QStringLiteral("cake_outlined"), 18, NavBadge::EventOrders},
      {QStringLiteral("rentals"), QStringLiteral("checkroom"), 16, NavBadge::Rentals},
      {QStringLiteral("stock"), QStringLiteral("warehouse"), 9, NavBadge::None},
      {QStringLiteral("raw_materials"), QStringLiteral("science_outlined"), 19, NavBadge::None},
      {QStringLiteral("returns"), QStringLiteral("replay"), 10, NavBadge::None},
      {QStringLiteral("sales_history"), QStringLiteral("history"), 11, NavBadge::None},
      {QStringLiteral("menu_orders"), QStringLiteral("receipt_long_outlined"), 12, NavBadge::None},
      {QStringLiteral("zivora"), QStringLiteral("qr_code_2"), 14, NavBadge::None},
      {QStringLiteral("settings"), QStringLiteral("settings"), 13, NavBadge::None},
  };
  return items;
}

std::optional<NavItem> NavItem::ofPage(int page) {
  const auto& items = all();
  const auto item = std::find_if(items.begin(), items.end(), [page](const NavItem& each) { return each.page == page; });
  if (item == items.end()) return std::nullopt;
  return *item;
}

std::optional<QString> NavItem::badgeText(qint64 count) {
  if (count < 1) return std::nullopt;
  return QString::number(count);
}

}  // namespace zivora::app
