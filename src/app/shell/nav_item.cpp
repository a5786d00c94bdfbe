/*
 * Holds the menu as one fixed table and answers lookups on it. all() gives the table in display
 * order, of() finds the row of a page, and badgeText() turns a count into what a badge shows. The
 * order of the rows matters beyond display: NavigationModel filters them in this order and falls
 * back to the first one left.
 */
#include "app/shell/nav_item.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zivora::app {

// Built at the first call and kept for the rest of the program, so references into it, such as
// those of() returns, stay valid. A row's key and page may be named differently: "menu_orders"
// opens ShellPage::OnlineOrders. Icons may repeat, as receipt_long does for "expenses" and
// "supplier_debts", so an icon does not identify an item.
const std::vector<NavItem>& NavItem::all() {
  static const std::vector<NavItem> items = {
      {QStringLiteral("dashboard"), QStringLiteral("dashboard"), ShellPage::Dashboard, NavBadge::None},
      {QStringLiteral("statistics"), QStringLiteral("insights"), ShellPage::Statistics, NavBadge::None},
      {QStringLiteral("expenses"), QStringLiteral("receipt_long"), ShellPage::Expenses, NavBadge::None},
      {QStringLiteral("pos"), QStringLiteral("point_of_sale"), ShellPage::Pos, NavBadge::None},
      {QStringLiteral("tables"), QStringLiteral("table_restaurant_outlined"), ShellPage::Tables, NavBadge::None},
      {QStringLiteral("bippers"), QStringLiteral("notifications_active_outlined"), ShellPage::Bippers, NavBadge::None},
      {QStringLiteral("cash_register"), QStringLiteral("account_balance_wallet_outlined"), ShellPage::CashRegister, NavBadge::None},
      {QStringLiteral("products"), QStringLiteral("inventory_2"), ShellPage::Products, NavBadge::None},
      {QStringLiteral("staff"), QStringLiteral("badge"), ShellPage::Staff, NavBadge::None},
      {QStringLiteral("customers"), QStringLiteral("people"), ShellPage::Customers, NavBadge::None},
      {QStringLiteral("customer_debts"), QStringLiteral("receipt"), ShellPage::CustomerDebts, NavBadge::CustomerDebts},
      {QStringLiteral("suppliers"), QStringLiteral("business"), ShellPage::Suppliers, NavBadge::None},
      {QStringLiteral("supplier_debts"), QStringLiteral("receipt_long"), ShellPage::SupplierDebts, NavBadge::SupplierDebts},
      {QStringLiteral("event_orders"), QStringLiteral("cake_outlined"), ShellPage::EventOrders, NavBadge::EventOrders},
      {QStringLiteral("rentals"), QStringLiteral("checkroom"), ShellPage::Rentals, NavBadge::Rentals},
      {QStringLiteral("stock"), QStringLiteral("warehouse"), ShellPage::Stock, NavBadge::None},
      {QStringLiteral("raw_materials"), QStringLiteral("science_outlined"), ShellPage::RawMaterials, NavBadge::None},
      {QStringLiteral("returns"), QStringLiteral("replay"), ShellPage::Returns, NavBadge::None},
      {QStringLiteral("sales_history"), QStringLiteral("history"), ShellPage::SalesHistory, NavBadge::None},
      {QStringLiteral("menu_orders"), QStringLiteral("receipt_long_outlined"), ShellPage::OnlineOrders, NavBadge::None},
      {QStringLiteral("zivora"), QStringLiteral("qr_code_2"), ShellPage::Zivora, NavBadge::None},
      {QStringLiteral("settings"), QStringLiteral("settings"), ShellPage::Settings, NavBadge::None},
  };
  return items;
}

// A page without a row is a programming error and throws std::logic_error, naming the page by its
// stack index; a new ShellPage therefore needs a row above.
const NavItem& NavItem::of(ShellPage page) {
  const auto& items = all();
  const auto item = std::find_if(items.begin(), items.end(), [page](const NavItem& each) { return each.page == page; });
  if (item == items.end()) throw std::logic_error("no navigation item shows page " + std::to_string(stackIndex(page)));
  return *item;
}

// Zero and negative counts give no badge: 0 gives none, 12 gives "12".
std::optional<QString> NavItem::badgeText(qint64 count) {
  if (count < 1) return std::nullopt;
  return QString::number(count);
}

}  // namespace zivora::app
