/*
 * Works out a till cart's money from its lines, adding in integer centimes and turning to dinars
 * only when a sum is returned. Return lines carry negative amounts, so they lower the total.
 * priceReturns writes refunds, points and unit prices into the lines from `takenFrom`, and the
 * sums read them afterwards. The discount is a stored figure: netTotal uses what
 * recalculateDiscounts last left, so a change of customer or sold lines needs that call first.
 */
#include "modules/pos/controllers/pos_session.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/database/centimes.h"

namespace zivora::app {

double PosSession::total() const {
  qint64 sum = 0;
  for (const CartItem& item : items) sum += item.amountInCentimes();
  return dinars(sum);
}

double PosSession::soldTotal() const {
  qint64 sum = 0;
  for (const CartItem& item : items) {
    if (!item.isReturn) sum += item.amountInCentimes();
  }
  return dinars(sum);
}

double PosSession::debtDeducted() const {
  qint64 sum = 0;
  for (const auto& [id, sale] : takenFrom) sum += debtPartOf(id);
  return dinars(sum);
}

qint64 PosSession::debtPartOf(const QString& saleId) const {
  const auto sale = takenFrom.find(saleId);
  return sale == takenFrom.end() ? 0 : sale->second.debtPartOf(valueTakenBackFrom(saleId));
}

qint64 PosSession::valueTakenBackFrom(const QString& saleId) const {
  qint64 value = 0;
  for (const CartItem& item : items) {
    // A return line's amount is negative; subtracting it gives the positive value that debtPartOf
    // compares with the debt.
    if (item.isReturn && item.originSaleId == saleId) value -= item.amountInCentimes();
  }
  return value;
}

qint64 PosSession::pointsTakenBackFrom(const QString& saleId) const {
  qint64 points = 0;
  for (const CartItem& item : items) {
    if (item.isReturn && item.originSaleId == saleId) points += item.pointsBack.value_or(0);
  }
  return points;
}

QStringList PosSession::salesTakenFrom() const {
  QStringList ids;
  for (const CartItem& item : items) {
    const QString id = item.originSaleId.value_or(QString());
    if (item.isReturn && !ids.contains(id)) ids << id;
  }
  return ids;
}

double PosSession::netTotal() const {
  // The part of a refund that lowers a debt is not paid out, so it is added back: 1000 sold, 700
  // taken back, 100 discount and 200 off a debt give 300 - 100 + 200 = 400.
  return dinars(std::max<qint64>(0, centimes(total()) - centimes(discount()) + centimes(debtDeducted())));
}

void PosSession::priceReturns() {
  // Units already gone back, by sale and goods: the stored returns', then the lines ahead.
  std::map<std::pair<QString, ReturnableGoods::Goods>, qint64> before;
  for (CartItem& item : items) {
    if (!item.isReturn || !item.originSaleId) continue;
    const auto sale = takenFrom.find(*item.originSaleId);
    if (sale == takenFrom.end()) continue;
    const ReturnableGoods::Goods goods{item.product ? std::optional(item.product->id) : std::nullopt,
                                       item.variant ? std::optional(item.variant->id) : std::nullopt};
    // Goods the sale did not sell keep the price given: the write refuses them.
    if (sale->second.sold(goods) <= 0) continue;
    const qint64 quantity = std::abs(item.quantity);
    // try_emplace seeds the count from the stored returns for the first line of these goods only;
    // later lines get the running count, so no unit is valued twice.
    qint64& gone = before.try_emplace({sale->first, goods}, sale->second.returned(goods)).first->second;
    item.refund = sale->second.valueOf(goods, gone, quantity);
    item.pointsBack = sale->second.pointsOf(goods, gone, quantity);
    gone += quantity;
    // Rounded for one unit: 1000 centimes over 3 units gives 333, while `refund` keeps the full
    // 1000. A quantity of 0 would divide by zero.
    if (quantity > 0) item.unitPrice = dinars(std::llround(double(*item.refund) / double(quantity)));
  }
}

void PosSession::recalculateDiscounts() {
  if (customer && customer->customerType == QLatin1String("revendeur") && customer->discountPct > 0) {
    const double percentage = std::min(customer->discountPct, 100.0);
    resellerDiscount = dinars(centimes(soldTotal() * percentage / 100.0));
  } else {
    resellerDiscount = 0;
  }
}

}  // namespace zivora::app
