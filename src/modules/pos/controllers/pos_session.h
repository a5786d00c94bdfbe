// One till cart, held in memory only: its lines, its customer and discount, and how a restaurant serves it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/database/schema/tables/customers_table.h"
#include "core/database/schema/tables/dining_tables_table.h"
#include "modules/pos/controllers/cart_item.h"

namespace zivora::app {

// Amounts are added in centimes. The discount of redeemed loyalty points is not held here: it is
// worked out when paying (PaymentFigures) and lives only in the sale that spends the points.
struct PosSession {
  static inline const QString eatIn = QStringLiteral("table");
  static inline const QString takeaway = QStringLiteral("takeaway");

  // In the order they were added.
  std::vector<CartItem> items{};
  std::optional<Customer> customer{};
  double resellerDiscount = 0;
  QString consumptionType = eatIn;
  std::optional<DiningTable> table{};
  // "" when none.
  QString pagerNumber{};
  // The open bill loaded into this cart.
  std::optional<QString> tabId{};
  // That bill's version as loaded (TabVersion): holding or paying the cart is refused once another
  // till has saved the bill since.
  QStringList tabLines{};
  // The id the cart's sale is written under, drawn at its first attempt: a retry writes the same
  // sale, which is never stored twice.
  std::optional<QString> saleId{};

  // Quantity × unit price over every line; lines taken back subtract.
  double total() const;
  // The same over the lines sold only: what a discount may take off.
  double soldTotal() const;
  double discount() const { return resellerDiscount; }
  // total − discount, never below 0.
  double netTotal() const;
  // Holds at least one line.
  bool isBusy() const { return !items.empty(); }
  // Every field back to its start value.
  void clear() { *this = PosSession{}; }
  // A reseller ("revendeur") with a percentage above 0 gets that share of what the cart sells
  // (the percentage limited to 100): goods taken back go back at the price paid for them, so the
  // discount is never negative; anyone else, or no customer, none.
  void recalculateDiscounts();
};

}  // namespace zivora::app
