// One till cart, held in memory only: its lines, its customer and discount, and how a restaurant serves it.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "core/database/returnable_goods.h"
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
  // The sales the cart takes goods back from, by id, as last read: what their goods give back and
  // what their debts owe.
  std::map<QString, ReturnableGoods> takenFrom{};

  // Quantity × unit price over every line; lines taken back subtract what they give back.
  double total() const;
  // The same over the lines sold only: what a discount may take off.
  double soldTotal() const;
  double discount() const { return resellerDiscount; }
  // Of what the lines taking goods back give back, the part that lowers the debts of the sales on
  // credit they came from: from each sale, up to what its debt owes.
  double debtDeducted() const;
  // That part for the goods of one sale, in centimes.
  qint64 debtPartOf(const QString& saleId) const;
  // What the lines taking goods back from one sale give back, in centimes, and the loyalty points
  // those goods earned it, as priced.
  qint64 valueTakenBackFrom(const QString& saleId) const;
  qint64 pointsTakenBackFrom(const QString& saleId) const;
  // The ids of the sales the lines taking goods back came from, in the order of each one's first
  // line ("" for lines from none): the order in which the sale's write stores their returns.
  QStringList salesTakenFrom() const;
  // total − discount + debtDeducted, never below 0.
  double netTotal() const;
  // Holds at least one line.
  bool isBusy() const { return !items.empty(); }
  // Every field back to its start value.
  void clear() { *this = PosSession{}; }
  // A reseller ("revendeur") with a percentage above 0 gets that share of what the cart sells
  // (the percentage limited to 100): goods taken back go back at the price paid for them, so the
  // discount is never negative; anyone else, or no customer, none.
  void recalculateDiscounts();
  // Each line taking goods back that a sale in `takenFrom` sold gives back what its units were paid
  // (ReturnableGoods::valueOf), after the units its sale's stored returns and the cart's lines
  // ahead of it took back; its unit price becomes that, a unit's worth to the centime. Other
  // lines keep their unit price.
  void priceReturns();
};

}  // namespace zivora::app
