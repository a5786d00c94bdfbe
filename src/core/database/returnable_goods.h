// What a stored sale has left to take back and what its goods give back: the one reckoning of the till's return lines and of the write of a return.
#pragma once

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/database/sql_value.h"

namespace zivora {

class AppDatabase;
struct NewReturn;

// Goods go back at what was paid for them. The goods a sale sold (its lines above 0, by product
// and variant) share what it charged for them: their subtotals less its discount (reseller and
// loyalty points), each kind of goods in proportion to its subtotal, each unit of a kind alike.
// Every share is a whole number of centimes cut from running totals, so that taking back all of a
// sale, line by line or at once, in any order, gives back exactly what it charged and never more;
// what loyalty points paid never comes back as money. Of goods from a sale on credit, what its
// debt still owes is taken off the debt first; only the rest, already paid, comes back as money.
// The loyalty points the sale earned are shared among its goods the same way, and go back with them;
// those the customer no longer holds (spent since) are gone, and the till keeps their value back from
// the money the goods give back, so that points spent on other goods never come back as money.
class ReturnableGoods {
 public:
  // A product and its variant, either absent.
  using Goods = std::pair<std::optional<QString>, std::optional<QString>>;
  // The debt a sale on credit left in its customer's book, as read; centimes.
  struct Debt {
    QString id;
    qint64 amount = 0;
    qint64 paid = 0;
    qint64 owed() const { return std::max<qint64>(0, amount - paid); }
  };

  // The sale's lines, its returns, its discount, the points it earned, the points its customer
  // holds now and the debt it left, in one statement. A sale that is not stored has nothing to take back.
  static ReturnableGoods read(const AppDatabase& database, const QString& saleId);

  // The units of the goods that the sale sold.
  qint64 sold(const Goods& goods) const;
  // The units of the goods that the sale's stored returns took back.
  qint64 returned(const Goods& goods) const;
  // The units of the goods that the sale sold less those its stored returns took back.
  qint64 left(const Goods& goods) const;
  // What `quantity` units of the goods give back, in centimes, when `before` units of them went
  // back ahead of them (the stored returns', then those of lines ahead in the same return).
  qint64 valueOf(const Goods& goods, qint64 before, qint64 quantity) const;
  // Of goods worth `value` centimes, the part that lowers the sale's debt: at most what it still
  // owes; 0 when the sale was not on credit or its debt is gone from the book.
  qint64 debtPartOf(qint64 value) const;
  const std::optional<Debt>& debt() const { return debt_; }
  // Of the loyalty points the sale earned, what the return's goods earned: the points to take back
  // from the customer they were earned for (customer(); none when the sale had none).
  qint64 pointsEarnedBy(const NewReturn& saleReturn) const;
  // Of the points the sale earned, what `quantity` units of the goods earned, when `before` units
  // of them went back ahead of them.
  qint64 pointsOf(const Goods& goods, qint64 before, qint64 quantity) const;
  const std::optional<QString>& customer() const { return customer_; }
  // The points that customer holds, as read; none without a customer or once it is deleted.
  const std::optional<qint64>& customerPoints() const { return customerPoints_; }
  // Of `taken` points to take back from a customer holding `held`, those gone: never below none.
  static qint64 pointsGone(qint64 taken, qint64 held) { return std::max<qint64>(0, taken - std::max<qint64>(0, held)); }

  // An SQL condition that holds while what read() found that others change still stands: the sale's
  // stored return lines (as many, as many units) and the debt it left (its amount and paid part, to
  // the centime). For a return that reads the goods before its lock and has the database check them
  // in its block's one trip. Its placeholders are numbered after those already in `params`, to
  // which it appends their values.
  QString stillStandsSql(const AppDatabase& database, const QString& saleId, std::vector<SqlValue>& params) const;

  // Inside the return's locked block, read there or confirmed there by stillStandsSql, before the
  // return writes: throws SaleRefused,
  // AlreadyReturned when, for a product and variant, the return takes back more than is left;
  // ReturnValueChanged when a line is not worth what its units give back now (another return of
  // the sale was stored since the till priced it); DebtChanged when the return lowers the debt by
  // another amount than what the debt owes now lets it (a payment or a return since).
  void check(const NewReturn& saleReturn) const;

 private:
  struct Sold {
    qint64 units = 0;
    qint64 subtotal = 0;  // centimes, each line's rounded
    qint64 paid = 0;      // the goods' share of what the sale charged
    qint64 points = 0;    // the goods' share of the points the sale earned
    qint64 returned = 0;
  };

  // Shares what the sale charged, its goods' subtotals less `discount`, and the points it earned
  // among them.
  void share(qint64 discount, qint64 pointsEarned);
  // Of the goods' share `part` (paid or points), what `quantity` units after `before` take.
  qint64 unitsPart(const Goods& goods, qint64 Sold::*part, qint64 before, qint64 quantity) const;

  std::map<Goods, Sold> goods_;
  qint64 returnLines_ = 0;
  qint64 unitsReturned_ = 0;
  std::optional<Debt> debt_;
  std::optional<QString> customer_;
  std::optional<qint64> customerPoints_;
};

}  // namespace zivora
