/*
 * Keeps the order statuses in one table and answers lookups from it. The first entry is the filter
 * for every status, not a status itself, so both lookups search from the second. The order of the
 * entries matters: it is the order of the chips and decides which statuses offeredAfter() returns.
 */
#include "modules/online_orders/controllers/order_status.h"

#include <algorithm>

#include "config/app_colors.h"

namespace zivora::app {

const std::vector<OrderStatus>& OrderStatus::filters() {
  static const std::vector<OrderStatus> table = {
      {QString(), QStringLiteral("Tous"), AppColors::primary},
      {QStringLiteral("pending"), QStringLiteral("En attente"), AppColors::materialOrange},
      {QStringLiteral("confirmed"), QStringLiteral("Confirmée"), AppColors::materialBlue},
      {QStringLiteral("processing"), QStringLiteral("En cours"), AppColors::materialIndigo},
      {QStringLiteral("shipped"), QStringLiteral("Expédiée"), AppColors::materialPurple},
      {QStringLiteral("out_for_delivery"), QStringLiteral("En livraison"), AppColors::materialCyan},
      {QStringLiteral("delivered"), QStringLiteral("Livrée"), AppColors::materialGreen},
      {QStringLiteral("returned"), QStringLiteral("Retournée"), AppColors::materialAmber},
      {QStringLiteral("refused"), QStringLiteral("Refusée"), AppColors::materialRed},
      {QStringLiteral("cancelled"), QStringLiteral("Annulée"), AppColors::materialGrey},
  };
  return table;
}

OrderStatus OrderStatus::of(const QString& value) {
  const std::vector<OrderStatus>& table = filters();
  const auto found = std::ranges::find(table.begin() + 1, table.end(), value, &OrderStatus::value);
  return found == table.end() ? OrderStatus{value, value, AppColors::materialGrey} : *found;
}

// "delivered" gives returned, refused and cancelled; "cancelled", the last entry, gives an empty
// list.
std::vector<OrderStatus> OrderStatus::offeredAfter(const QString& current) {
  const std::vector<OrderStatus>& table = filters();
  auto found = std::ranges::find(table.begin() + 1, table.end(), current, &OrderStatus::value);
  // Falling back to the first entry makes found + 1 the first real status, so the whole list is
  // offered.
  if (found == table.end()) found = table.begin();
  return {found + 1, table.end()};
}

}  // namespace zivora::app
