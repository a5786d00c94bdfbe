/*
 * Copies all it needs from the cart, the figures and the payment when constructed, then builds the
 * records to store from that copy, so later changes to the cart do not reach them. Goods taken
 * back appear twice: as negative lines of the sale, and as positive lines of a return grouped by
 * the sale they came from. Sums are made in whole centimes and turned into dinars only when a
 * record is filled. The receipt is built last, from the sale as its write left it.
 */
#include "modules/pos/controllers/cart_sale.h"

#include <QUuid>
#include <algorithm>
#include <cstdlib>

#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "core/database/sync_payloads.h"

namespace zivora::app {

namespace {

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

std::optional<QString> idOf(const std::optional<Product>& product) {
  return product ? std::optional(product->id) : std::nullopt;
}

// A sale on credit falls due 30 days after it was made.
constexpr qint64 kCreditSeconds = 30 * 24 * 3600;

}  // namespace

// The sale, reference, debt and return ids are drawn here once, so calling sale() again yields the
// same ones.
CartSale::CartSale(const PosSession& cart, const PaymentFigures& figures, Payment payment, Seller seller,
                   bool restaurant, const QDateTime& now)
    : saleId_(cart.saleId ? *cart.saleId : newId()),
      reference_(DatabaseService::generateReference()),
      debtId_(newId()),
      figures_(figures),
      payment_(std::move(payment)),
      seller_(std::move(seller)),
      now_(now),
      customer_(cart.customer),
      items_(saleItems(cart.items)),
      menuChoices_(menuChoices(cart.items)) {
  for (const QString& saleId : cart.salesTakenFrom()) {
    // The reference returned by emplace_back holds only until the next element is added, so each
    // group is filled before the loop moves on.
    TakenBack& group = takenBack_.emplace_back(TakenBack{newId(), saleId, {}, cart.debtPartOf(saleId)});
    for (const CartItem& item : cart.items) {
      // A line without an origin compares as an empty id, so it joins no group of a sale that has
      // one.
      if (item.isReturn && item.originSaleId.value_or(QString()) == saleId) group.lines.push_back(item);
    }
  }
  // With the module off these fields stay unset, even if the cart still holds a bill or a table.
  // An empty pager number is also kept as none.
  if (restaurant) {
    tabId_ = cart.tabId;
    tabLines_ = cart.tabLines;
    consumptionType_ = cart.consumptionType;
    if (cart.table) tableName_ = cart.table->name;
    if (!cart.pagerNumber.isEmpty()) pagerNumber_ = cart.pagerNumber;
  }
}

// Each id is listed once, in order of first appearance. Variants are listed under their product's
// id, lines without a product are skipped, and products taken back are included because items_
// holds their lines too.
QStringList CartSale::productIds() const {
  QStringList ids;
  for (const SaleItemData& line : items_) {
    if (line.productId && !ids.contains(*line.productId)) ids << *line.productId;
  }
  for (const MenuChoice& choice : menuChoices_) {
    if (!ids.contains(choice.productId)) ids << choice.productId;
  }
  return ids;
}

// Draws new line ids on each call, which is why the constructor keeps the result in items_ for
// both the sale and its payload.
std::vector<SaleItemData> CartSale::saleItems(const std::vector<CartItem>& items) {
  std::vector<SaleItemData> lines;
  lines.reserve(items.size());
  for (const CartItem& item : items) {
    // The subtotal comes from the line's amount and not from the unit price stored beside it.
    // Three units refunded 1000 centimes in all may show 3.33 each, yet the subtotal is -10.00 and
    // not -9.99.
    lines.push_back({.id = newId(),
                     .productId = idOf(item.product),
                     .variantId = idOf(item.variant),
                     .productName = item.displayName(),
                     .quantity = item.quantity,
                     .unitPrice = item.unitPrice,
                     .subtotal = dinars(item.amountInCentimes()),
                     .details = item.details});
  }
  return lines;
}

std::vector<MenuChoice> CartSale::menuChoices(const std::vector<CartItem>& items) {
  std::vector<MenuChoice> choices;
  for (const CartItem& item : items) {
    // A line taken back has a negative quantity, which would turn its choices into negative ones.
    if (item.isReturn) continue;
    for (const MenuChoice& choice : item.menuChoices) {
      // A combo holding 2 of a product, sold 3 times, gives a choice of 6. The same product chosen
      // on two lines stays as two entries.
      choices.push_back({.productId = choice.productId, .quantity = choice.quantity * item.quantity});
    }
  }
  return choices;
}

// Changes nothing in this object, so it can be called again. On credit the payload carries no
// points earned, while the record's own pointsEarned still holds the figure.
NewSale CartSale::sale() const {
  const bool onCredit = payment_.method == QLatin1String("debt");
  const std::optional<QString> customerId = customer_ ? std::optional(customer_->id) : std::nullopt;
  NewSale sale{.saleId = saleId_,
               .paymentMethod = payment_.method,
               .items = items_,
               .tabId = tabId_,
               .tabLines = tabLines_,
               .total = figures_.total,
               .discount = figures_.discount(),
               .change = 0,
               .amountReceived = payment_.amountReceived,
               .menuChoices = menuChoices_,
               .consumptionType = consumptionType_,
               .customerId = customerId,
               .tableName = tableName_,
               .pagerNumber = pagerNumber_,
               .userId = seller_.id,
               .userName = seller_.name,
               .reference = reference_,
               .payload = SyncPayloads::sale(saleId_, items_, figures_.total, figures_.discount(), customerId,
                                             onCredit ? std::nullopt : std::optional(figures_.pointsEarned)),
               .tpeReference = payment_.tpeReference,
               .discountFromPoints = figures_.pointsDiscount,
               .pointsEarned = figures_.pointsEarned,
               .pointsRedeemed = figures_.pointsRedeemed};
  // Only cash gives change; the other methods keep 0. Receiving 50.00 for a charge of 32.50 gives
  // 5000 - 3250 = 1750, so 17.50. With nothing received and a charge of -12.00, 0 + 1200 gives
  // 12.00 to hand back.
  if (payment_.method == QLatin1String("cash")) {
    // What was received less what the cart charges: with goods taken back, what goes back as money.
    sale.change = dinars(centimes(payment_.amountReceived) - figures_.charged());
  }
  // The debt needs a customer to be owed by, so a credit sale without one carries no debt. Its
  // amount is the net total and not the sale's total, and the shared reference ties it to the
  // sale.
  if (onCredit && customer_) {
    sale.debt = CustomerDebtsCompanion::insert(
        {.id = debtId_,
         .customerId = customer_->id,
         .customerName = customer_->name,
         .customerPhone = customer_->phone,
         .amount = figures_.netTotal(),
         .saleReference = reference_,
         .isPaid = false,
         .dueDate = now_.addSecs(kCreditSeconds),
         .createdBy = seller_.id,
         .createdByName = seller_.name,
         .createdAt = now_});
  }
  return sale;
}

std::vector<NewReturn> CartSale::saleReturns() const {
  std::vector<NewReturn> returns;
  for (const TakenBack& group : takenBack_) returns.push_back(saleReturn(group));
  return returns;
}

// Turns one group into its return, flipping the signs of the cart's lines. A sale with no entry in
// pointsGone gets a default one instead of failing.
NewReturn CartSale::saleReturn(const TakenBack& group) const {
  const auto gone = figures_.pointsGone.find(group.saleId);
  const PaymentFigures::PointsGone points =
      gone == figures_.pointsGone.end() ? PaymentFigures::PointsGone{} : gone->second;
  NewReturn taken{.returnId = group.returnId,
                  .saleId = group.saleId,
                  .debtDeducted = dinars(group.debtPart),
                  .pointsGone = points.points,
                  .pointsKeptBack = dinars(points.keptBack),
                  .userId = seller_.id,
                  .userName = seller_.name};
  // Summed in centimes, so the total matches the line subtotals without floating-point drift.
  qint64 total = 0;
  for (const CartItem& line : group.lines) {
    // A cart line of -2 units worth -1500 centimes becomes 2 units and 15.00.
    const qint64 quantity = std::abs(line.quantity);
    const qint64 amount = -line.amountInCentimes();
    total += amount;
    // Unlike the return's id, line ids are drawn on each call, so two calls describe the same
    // return with different line ids.
    taken.items.push_back({.id = newId(),
                           .productId = idOf(line.product),
                           .variantId = idOf(line.variant),
                           .productName = line.displayName(),
                           .quantity = quantity,
                           .unitPrice = line.unitPrice,
                           .subtotal = dinars(amount)});
    if (line.product) {
      taken.stockRecords.push_back({.productId = line.product->id,
                                    .quantity = quantity,
                                    .type = QStringLiteral("return"),
                                    .variantId = idOf(line.variant)});
    }
  }
  taken.total = dinars(total);
  // Built last, because it needs the finished lines and total.
  taken.payload = SyncPayloads::saleReturn(group.returnId, taken.items, taken.total);
  return taken;
}

// Takes the ticket number from the sale passed in, so call it once the write has set that number,
// or the receipt shows the initial one. The debt deducted and the points kept back come from the
// figures, not from the sale.
Sale CartSale::receiptSale(const NewSale& sale, const QDateTime& soldAt) const {
  return Sale{.id = sale.saleId,
              .reference = sale.reference,
              .ticketNumber = sale.ticketNumber,
              .total = sale.total,
              .discount = sale.discount,
              .paymentMethod = sale.paymentMethod,
              .tpeReference = sale.tpeReference,
              .amountReceived = sale.amountReceived,
              .amountChange = sale.change,
              .soldAt = soldAt,
              .processedBy = sale.userId,
              .processedByName = sale.userName,
              .customerId = sale.customerId,
              .pointsEarned = sale.pointsEarned,
              .pointsRedeemed = sale.pointsRedeemed,
              .discountFromPoints = sale.discountFromPoints,
              .debtDeducted = figures_.debtDeducted,
              .pointsKeptBack = figures_.pointsKeptBack};
}

// Keeps the line ids and the order of the sale, so goods taken back print as negative lines among
// those sold.
std::vector<SaleItem> CartSale::receiptItems(const NewSale& sale) {
  std::vector<SaleItem> items;
  items.reserve(sale.items.size());
  for (const SaleItemData& line : sale.items) {
    items.push_back(SaleItem{.id = line.id,
                             .saleId = sale.saleId,
                             .productId = line.productId,
                             .variantId = line.variantId,
                             .productName = line.productName,
                             .quantity = line.quantity,
                             .unitPrice = line.unitPrice,
                             .subtotal = line.subtotal,
                             .details = line.details});
  }
  return items;
}

}  // namespace zivora::app
