#include "core/database/returnable_goods.h"

#include "core/database/app_database.h"
#include "core/database/centimes.h"
#include "core/database/centimes_sql.h"
#include "core/database/numbered_parameter.h"
#include "core/database/new_return.h"
#include "core/database/sale_refused.h"

namespace zivora {

namespace {

std::optional<QString> optionalText(const ResultRow& row, int index) {
  return row.isNull(index) ? std::nullopt : std::optional(row.text(index));
}

// ⌊whole × part / of⌋ for amounts of 0 and above, without overflowing on large sales.
qint64 scaled(qint64 whole, qint64 part, qint64 of) {
  if (of <= 0) return 0;
#ifdef __SIZEOF_INT128__
  return qint64(static_cast<__int128>(whole) * part / of);
#else
  return qint64(static_cast<long double>(whole) * part / of);
#endif
}

// Each row tells what it is by its first column: 0 a line sold (goods, units, subtotal), 1 a line
// of the sale's stored returns (goods, units), 2 the sale (its customer, the points it earned, its
// discount, the points its customer holds now), 3 the debt the sale left when it was on credit (id,
// amount, paid part).
const QString kSaleAsItStands = QStringLiteral(
    "SELECT 0, product_id, variant_id, quantity, subtotal, 0 FROM sale_items WHERE sale_id = ?1 AND quantity > 0 "
    "UNION ALL SELECT 1, i.product_id, i.variant_id, i.quantity, 0, 0 FROM return_items i "
    "JOIN returns r ON r.id = i.return_id WHERE r.sale_id = ?1 "
    "UNION ALL SELECT 2, s.customer_id, NULL, s.points_earned, s.discount, c.points FROM sales s "
    "LEFT JOIN customers c ON c.id = s.customer_id WHERE s.id = ?1 "
    "UNION ALL SELECT 3, d.id, NULL, 0, d.amount, d.paid_amount FROM customer_debts d "
    "JOIN sales s ON s.reference = d.sale_reference WHERE s.id = ?1 AND s.payment_method = 'debt'");

// Calls `each` with every line of the return, its goods and the units of them gone back ahead of
// it: the sale's stored returns', then those of the lines before it in the return.
template <typename Each>
void eachLine(const ReturnableGoods& sale, const NewReturn& saleReturn, Each each) {
  std::map<ReturnableGoods::Goods, qint64> gone;
  for (const ReturnItemData& line : saleReturn.items) {
    const ReturnableGoods::Goods goods{line.productId, line.variantId};
    qint64& before = gone.try_emplace(goods, sale.returned(goods)).first->second;
    each(line, goods, before);
    before += line.quantity;
  }
}

}  // namespace

ReturnableGoods ReturnableGoods::read(const AppDatabase& database, const QString& saleId) {
  ReturnableGoods goods;
  qint64 discount = 0;
  qint64 pointsEarned = 0;
  const SqlValue id(saleId);
  database.executor().run(kSaleAsItStands, std::span(&id, 1), [&](const ResultRow& row) {
    switch (row.integer(0)) {
      case 0: {
        Sold& sold = goods.goods_[{optionalText(row, 1), optionalText(row, 2)}];
        sold.units += row.integer(3);
        sold.subtotal += std::max<qint64>(0, centimes(row.real(4)));
        break;
      }
      case 1:
        goods.goods_[{optionalText(row, 1), optionalText(row, 2)}].returned += row.integer(3);
        ++goods.returnLines_;
        goods.unitsReturned_ += row.integer(3);
        break;
      case 2:
        goods.customer_ = optionalText(row, 1);
        pointsEarned = std::max<qint64>(0, row.integer(3));
        discount = centimes(row.real(4));
        if (!row.isNull(5)) goods.customerPoints_ = row.integer(5);
        break;
      default:
        if (!goods.debt_) goods.debt_ = Debt{row.text(1), centimes(row.real(4)), centimes(row.real(5))};
    }
  });
  goods.share(discount, pointsEarned);
  return goods;
}

QString ReturnableGoods::stillStandsSql(const AppDatabase& database, const QString& saleId,
                                       std::vector<SqlValue>& params) const {
  const auto next = [&params](SqlValue value) { return bindNext(params, std::move(value)); };
  QString sql = QStringLiteral("(SELECT COUNT(*) = %2 AND COALESCE(SUM(i.quantity), 0) = %3 FROM return_items i "
                               "JOIN returns r ON r.id = i.return_id WHERE r.sale_id = %1)")
                    .arg(next(saleId), next(returnLines_), next(unitsReturned_));
  if (debt_) {
    const SqlDialect dialect = database.dialect();
    sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM customer_debts WHERE id = %1 AND %2 = %3 AND %4 = %5)")
               .arg(next(debt_->id), centimesSql(dialect, QStringLiteral("amount")), next(debt_->amount),
                    centimesSql(dialect, QStringLiteral("paid_amount")), next(debt_->paid));
  }
  return sql;
}

void ReturnableGoods::share(qint64 discount, qint64 pointsEarned) {
  qint64 whole = 0;
  for (const auto& [key, sold] : goods_) whole += sold.subtotal;
  const qint64 charged = std::clamp<qint64>(whole - discount, 0, whole);
  // In the order of the map's keys, whatever order the rows came in: every reader cuts alike.
  qint64 running = 0;
  qint64 given = 0;
  qint64 pointsGiven = 0;
  for (auto& [key, sold] : goods_) {
    running += sold.subtotal;
    const qint64 upTo = scaled(charged, running, whole);
    sold.paid = upTo - given;
    given = upTo;
    const qint64 pointsUpTo = scaled(pointsEarned, running, whole);
    sold.points = pointsUpTo - pointsGiven;
    pointsGiven = pointsUpTo;
  }
}

qint64 ReturnableGoods::sold(const Goods& goods) const {
  const auto found = goods_.find(goods);
  return found == goods_.end() ? 0 : found->second.units;
}

qint64 ReturnableGoods::returned(const Goods& goods) const {
  const auto found = goods_.find(goods);
  return found == goods_.end() ? 0 : found->second.returned;
}

qint64 ReturnableGoods::left(const Goods& goods) const {
  const auto found = goods_.find(goods);
  return found == goods_.end() ? 0 : found->second.units - found->second.returned;
}

qint64 ReturnableGoods::valueOf(const Goods& goods, qint64 before, qint64 quantity) const {
  return unitsPart(goods, &Sold::paid, before, quantity);
}

qint64 ReturnableGoods::unitsPart(const Goods& goods, qint64 Sold::*part, qint64 before, qint64 quantity) const {
  const auto found = goods_.find(goods);
  if (found == goods_.end() || found->second.units <= 0 || quantity <= 0) return 0;
  const Sold& sold = found->second;
  // What the first `units` of them take: the last unit of the goods takes what is left.
  const auto upTo = [&sold, part](qint64 units) {
    return scaled(sold.*part, std::clamp<qint64>(units, 0, sold.units), sold.units);
  };
  return upTo(before + quantity) - upTo(before);
}

qint64 ReturnableGoods::debtPartOf(qint64 value) const {
  return debt_ ? std::clamp<qint64>(debt_->owed(), 0, std::max<qint64>(0, value)) : 0;
}

void ReturnableGoods::check(const NewReturn& saleReturn) const {
  std::map<Goods, qint64> taken;
  for (const ReturnItemData& line : saleReturn.items) {
    const Goods goods{line.productId, line.variantId};
    if ((taken[goods] += line.quantity) > left(goods)) {
      throw SaleRefused(SaleRefused::Reason::AlreadyReturned, line.productName);
    }
  }
  qint64 value = 0;
  eachLine(*this, saleReturn, [&](const ReturnItemData& line, const Goods& goods, qint64 before) {
    const qint64 worth = valueOf(goods, before, line.quantity);
    if (centimes(line.subtotal) != worth) throw SaleRefused(SaleRefused::Reason::ReturnValueChanged, line.productName);
    value += worth;
  });
  if (centimes(saleReturn.debtDeducted) != debtPartOf(value)) throw SaleRefused(SaleRefused::Reason::DebtChanged);
}

qint64 ReturnableGoods::pointsEarnedBy(const NewReturn& saleReturn) const {
  qint64 points = 0;
  eachLine(*this, saleReturn, [&](const ReturnItemData& line, const Goods& goods, qint64 before) {
    points += pointsOf(goods, before, line.quantity);
  });
  return points;
}

qint64 ReturnableGoods::pointsOf(const Goods& goods, qint64 before, qint64 quantity) const {
  return unitsPart(goods, &Sold::points, before, quantity);
}

}  // namespace zivora
