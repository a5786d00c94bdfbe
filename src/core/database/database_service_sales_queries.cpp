// Sales and returns queries of DatabaseService: read only, outside any transaction and lock.
#include <algorithm>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/id_list.h"
#include "core/database/like_pattern.h"
#include "core/database/searched_ticket_number.h"
#include "core/database/table_statements.h"
#include "core/utils/day_start.h"

namespace zivora {

namespace {

// Upper bound on the ids getSaleItemsForSales hands to one statement: 1200 ids go out as batches
// of 500, 500 and 200. selectWhereIn doesn't enforce it, so the slicing is up to its caller.
constexpr qsizetype kIdsPerStatement = 500;

// The rows whose column holds one of the values, in one statement whose text is the same for any
// number of values.
template <typename Table>
std::vector<typename Table::RowType> selectWhereIn(const AppDatabase& db, const Table& table, const QString& column,
                                                   const QStringList& values) {
  // `column` is joined into the SQL text as it stands, so it must be a fixed column name and never
  // user input; the values travel as a bound parameter.
  return sql::select(db, table, QStringLiteral("WHERE ") + IdList::condition(db.dialect(), column),
                     {IdList::parameter(db.dialect(), values)});
}

// Accepts ASCII digits only, so a sign, a space or a digit of another script fails. Empty text
// passes, which is why findSaleByTicketOrReference rules it out first.
bool isDecimalDigits(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

std::vector<Sale> DatabaseService::getAllSales() const {
  // The local shared pointer keeps the database object alive until the query has finished.
  const auto database = db();
  return sql::select(*database, database->sales(), QStringLiteral("ORDER BY sold_at DESC"));
}

// The date comes from this machine's clock and local time zone. There is no upper bound, so a sale
// dated ahead of that clock is listed too.
std::vector<Sale> DatabaseService::getTodaySales() const { return getSalesSince(firstMomentOf(QDate::currentDate())); }

std::vector<Sale> DatabaseService::getSalesSince(const QDateTime& from) const {
  const auto database = db();
  return sql::select(*database, database->sales(), QStringLiteral("WHERE sold_at >= ? ORDER BY sold_at DESC"), {from});
}

// `from` is included and `to` is not, so of two adjacent ranges only the later one lists a sale
// made exactly on their boundary.
std::vector<Sale> DatabaseService::getSalesBetween(const QDateTime& from, const QDateTime& to) const {
  const auto database = db();
  return sql::select(*database, database->sales(),
                     QStringLiteral("WHERE sold_at >= ? AND sold_at < ? ORDER BY sold_at DESC"), {from, to});
}

// Tries the narrowest reading first: an exact reference, then a ticket number, and only then part
// of the name of whoever processed the sale.
std::vector<Sale> DatabaseService::searchSales(const QString& text) const {
  if (text.isEmpty()) return getAllSales();
  if (std::optional<Sale> sale = getSaleByReference(text.trimmed().toUpper())) return {std::move(*sale)};
  // Text that reads as a ticket number ends the search here: when no sale has that number the
  // result is empty, and names are not tried.
  if (const std::optional<qint64> number = searchedTicketNumber(text)) {
    std::optional<Sale> sale = getSaleByTicketNumber(*number);
    return sale ? std::vector<Sale>{std::move(*sale)} : std::vector<Sale>{};
  }
  const auto database = db();
  return sql::select(*database, database->sales(),
                     QStringLiteral("WHERE ") +
                         LikePattern::condition(database->dialect(), QStringLiteral("processed_by_name")) +
                         QStringLiteral(" ORDER BY sold_at DESC"),
                     {LikePattern::containing(text)});
}

std::optional<Sale> DatabaseService::getSaleByReference(const QString& reference) const {
  const auto database = db();
  return sql::selectOne(*database, database->sales(), QStringLiteral("WHERE reference = ? LIMIT 1"), {reference});
}

// Ticket numbers are counted per day, so the same one recurs on other days; the latest sale
// bearing it is taken.
std::optional<Sale> DatabaseService::getSaleByTicketNumber(qint64 number) const {
  const auto database = db();
  return sql::selectOne(*database, database->sales(),
                        QStringLiteral("WHERE ticket_number = ? ORDER BY sold_at DESC LIMIT 1"), {number});
}

// A reference wins over any reading as a number. After that, eight digits are read only as a
// display code, and any other count of digits as a plain ticket number, "12" giving the latest
// sale numbered 12.
std::optional<Sale> DatabaseService::findSaleByTicketOrReference(const QString& text) const {
  const QString wanted = text.trimmed().toUpper();
  if (wanted.isEmpty()) return std::nullopt;
  if (std::optional<Sale> sale = getSaleByReference(wanted)) return sale;
  if (!isDecimalDigits(wanted)) return std::nullopt;
  if (wanted.size() != 8) {
    bool ok = false;
    const qint64 number = wanted.toLongLong(&ok);
    // Digits too many for 64 bits make the conversion fail, which counts as not found.
    return ok ? getSaleByTicketNumber(number) : std::nullopt;
  }
  // A display code: day, month, then the daily number; it carries no year.
  const int day = wanted.left(2).toInt();
  // "05030012" gives day 5, month 3 and, from the last four digits, ticket number 12.
  const int month = wanted.mid(2, 2).toInt();
  const auto reads = [&](QDate date) { return date.day() == day && date.month() == month; };
  const auto database = db();
  const ShopTimeZone shopZone = checkedShopTimeZone();
  // Every sale with that number is loaded, since the day can only be compared once the sale's
  // moment is read in a time zone. Newest first makes the latest year win.
  std::vector<Sale> numbered = sql::select(*database, database->sales(),
                                           QStringLiteral("WHERE ticket_number = ? ORDER BY sold_at DESC"),
                                           {wanted.right(4).toLongLong()});
  // All candidates are tried in this reading before any zone the shop left, so an older sale
  // matching here beats a newer one matching only below.
  for (Sale& sale : numbered) {
    if (reads(shopZone.dateOf(sale.soldAt))) return std::move(sale);
  }
  // Codes that earlier versions printed in the zone the shop had left: on a till whose clock ran ahead of the one that
  // changed the shop's zone, or on one that read the zone only at sign-in.
  for (Sale& sale : numbered) {
    // Only sales made at or after the moment a zone was left are read in it. One sold at 23:30 UTC
    // on 4 March, after a UTC+1 zone was left, reads there as 5 March and answers to a code
    // starting with 0503.
    for (const ShopTimeZone::Earlier& left : shopZone.earlier()) {
      if (sale.soldAt >= left.until && reads(sale.soldAt.toTimeZone(left.zone).date())) return std::move(sale);
    }
  }
  // An impossible day or month, such as 45, matches no date and ends here as well.
  return std::nullopt;
}

std::vector<SaleItem> DatabaseService::getSaleItems(const QString& saleId) const {
  const auto database = db();
  return sql::select(*database, database->saleItems(), QStringLiteral("WHERE sale_id = ?"), {saleId});
}

// Rows come batch by batch with no order set within a batch, so a caller groups them by their sale
// id rather than by position.
std::vector<SaleItem> DatabaseService::getSaleItemsForSales(const QStringList& saleIds) const {
  std::vector<SaleItem> items;
  if (saleIds.isEmpty()) return items;
  const auto database = db();
  for (qsizetype start = 0; start < saleIds.size(); start += kIdsPerStatement) {
    std::ranges::move(selectWhereIn(*database, database->saleItems(), QStringLiteral("sale_id"),
                                    saleIds.mid(start, kIdsPerStatement)),
                      std::back_inserter(items));
  }
  return items;
}

std::vector<Return> DatabaseService::getReturns() const {
  const auto database = db();
  return sql::select(*database, database->returns(), QStringLiteral("ORDER BY returned_at DESC"));
}

std::vector<Return> DatabaseService::getReturnsBetween(const QDateTime& from, const QDateTime& to) const {
  const auto database = db();
  return sql::select(*database, database->returns(),
                     QStringLiteral("WHERE returned_at >= ? AND returned_at <= ? ORDER BY returned_at DESC"),
                     {from, to});
}

std::vector<ReturnItem> DatabaseService::getReturnItems(const QString& returnId) const {
  const auto database = db();
  return sql::select(*database, database->returnItems(), QStringLiteral("WHERE return_id = ?"), {returnId});
}

// Adds up the lines of all returns of the sale, found in two separate reads: a return stored
// between them is not counted.
qint64 DatabaseService::getReturnedQuantity(const QString& saleId, const QString& productId,
                                            const std::optional<QString>& variantId) const {
  const auto database = db();
  QStringList returnIds;
  for (const Return& taken :
       sql::select(*database, database->returns(), QStringLiteral("WHERE sale_id = ?"), {saleId})) {
    returnIds << taken.id;
  }
  if (returnIds.isEmpty()) return 0;
  qint64 quantity = 0;
  for (const ReturnItem& item :
       selectWhereIn(*database, database->returnItems(), QStringLiteral("return_id"), returnIds)) {
    // Without a `variantId`, only lines that carry no variant count, not those of every variant of
    // the product.
    if (item.productId == productId && item.variantId == variantId) quantity += item.quantity;
  }
  return quantity;
}

}  // namespace zivora
