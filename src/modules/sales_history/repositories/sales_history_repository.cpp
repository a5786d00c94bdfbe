#include "modules/sales_history/repositories/sales_history_repository.h"

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/like_pattern.h"
#include "core/database/searched_ticket_number.h"
#include "core/database/table_statements.h"

namespace zivora::app {

namespace {

// A WHERE clause and the values bound to its placeholders, in order.
struct Condition {
  QStringList parts;
  std::vector<SqlValue> params;

  void add(const QString& part, std::initializer_list<SqlValue> values) {
    parts << part;
    params.insert(params.end(), values.begin(), values.end());
  }
  QString where() const { return parts.isEmpty() ? QString() : QStringLiteral("WHERE ") + parts.join(" AND "); }
};

// The search as the till's sales search reads it: a reference names one sale, a whole number the
// newest sale of that daily number, any other text the sellers whose name contains it.
void addSearch(const DatabaseService& service, const AppDatabase& db, const QString& text, Condition& condition) {
  const QString reference = text.trimmed().toUpper();
  if (service.getSaleByReference(reference)) {
    condition.add(QStringLiteral("reference = ?"), {reference});
    return;
  }
  if (const std::optional<qint64> number = searchedTicketNumber(text)) {
    const std::optional<Sale> sale = service.getSaleByTicketNumber(*number);
    condition.add(QStringLiteral("id = ?"), {sale ? sale->id : QString()});
    return;
  }
  condition.add(LikePattern::condition(db.dialect(), QStringLiteral("processed_by_name")), {LikePattern::containing(text)});
}

Condition conditionOf(const DatabaseService& service, const AppDatabase& db, const SalesFilter& filter) {
  Condition condition;
  if (!filter.search.isEmpty()) {
    addSearch(service, db, filter.search, condition);
  } else {
    if (filter.from) condition.add(QStringLiteral("sold_at >= ?"), {*filter.from});
    if (filter.until) condition.add(QStringLiteral("sold_at < ?"), {*filter.until});
  }
  if (filter.seller) condition.add(QStringLiteral("processed_by_name = ?"), {*filter.seller});
  if (filter.newest) {
    condition.add(QStringLiteral("sold_at <= ? AND (sold_at < ? OR id <= ?)"),
                  {filter.newest->soldAt, filter.newest->soldAt, filter.newest->id});
  }
  return condition;
}

}  // namespace

SalesHistoryRepository::SalesHistoryRepository(DatabaseService& database) : database_(database) {}

std::vector<Sale> SalesHistoryRepository::page(const SalesFilter& filter, const std::optional<SalesCursor>& after,
                                               int limit) const {
  const auto db = database_.db();
  Condition condition = conditionOf(database_, *db, filter);
  if (after) {
    // The first bound keeps the read on the sold_at index; the second steps past the sales of the
    // cursor's moment already listed.
    condition.add(QStringLiteral("sold_at <= ? AND (sold_at < ? OR id < ?)"), {after->soldAt, after->soldAt, after->id});
  }
  condition.params.emplace_back(qint64{limit});
  std::vector<Sale> rows;
  db->executor().run(
      sql::selectAllSql(db->sales(), condition.where() + QStringLiteral(" ORDER BY sold_at DESC, id DESC LIMIT ?")),
      condition.params, [&](const ResultRow& row) { rows.push_back(db->sales().map(row)); });
  return rows;
}

SalesHistoryRepository::Totals SalesHistoryRepository::totals(const SalesFilter& filter) const {
  const auto db = database_.db();
  const Condition condition = conditionOf(database_, *db, filter);
  Totals totals;
  // Summed in centimes, so that many sales add up without drift.
  db->executor().run(
      QStringLiteral("SELECT COUNT(*), COALESCE(SUM(ROUND(total * 100)), 0) FROM sales ") + condition.where(),
      condition.params, [&](const ResultRow& row) {
        totals.count = row.integer(0);
        totals.total = row.real(1) / 100.0;
      });
  return totals;
}

std::vector<SaleItem> SalesHistoryRepository::items(const QString& saleId) const { return database_.getSaleItems(saleId); }

}  // namespace zivora::app
