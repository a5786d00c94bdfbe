/*
 * Reads the returns, their totals and their lines from the database. Paging goes by key, not by
 * offset: the caller hands back the last row it received, and the next read starts just after it.
 * This relies on the WHERE bounds and the ORDER BY using the same two columns, returned_at and id.
 */
#include "modules/returns/repositories/returns_repository.h"

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/table_statements.h"

namespace zivora::app {

ReturnsRepository::ReturnsRepository(DatabaseService& database) : database_(database) {}

std::vector<ListedReturn> ReturnsRepository::page(const ListedReturn* last, int limit) const {
  const auto db = database_.db();
  QString sql = QStringLiteral(
      "SELECT r.*, s.ticket_number AS original_ticket FROM returns r LEFT JOIN sales s ON s.id = r.sale_id ");
  std::vector<SqlValue> params;
  if (last) {
    // The first bound keeps the read on the returned_at index; the second steps past the returns of
    // the last moment already listed.
    sql += QStringLiteral("WHERE r.returned_at <= ? AND (r.returned_at < ? OR r.id < ?) ");
    // After a row of 10:00 with id "b", this keeps the returns before 10:00 and those of 10:00
    // whose id sorts below "b". The values must follow the order of the question marks, with the
    // limit added last.
    params = {last->row.returnedAt, last->row.returnedAt, last->row.id};
  }
  sql += QStringLiteral("ORDER BY r.returned_at DESC, r.id DESC LIMIT ?");
  params.emplace_back(qint64{limit});
  std::vector<ListedReturn> rows;
  db->executor().run(sql, params, [&](const ResultRow& row) {
    // Looked up by name, because r.* puts a varying number of columns before it when the table
    // changes.
    const int original = row.indexOf(u"original_ticket");
    rows.push_back({db->returns().map(row),
                    row.isNull(original) ? std::nullopt : std::optional(row.integer(original))});
  });
  return rows;
}

// SUM over no rows is NULL in SQL, so COALESCE turns an empty table into zeros. Partial returns
// count in the first figure but in neither of the next two. Totals of 10.25 and 5.10 add up as
// 1025 + 510 = 1535, returned as 15.35.
ReturnFigures ReturnsRepository::figures() const {
  const auto db = database_.db();
  ReturnFigures figures;
  // The amount is summed in centimes, so that many returns add up without drift.
  db->executor().run(QStringLiteral("SELECT COUNT(*), "
                                    "COALESCE(SUM(CASE WHEN return_type = 'refund' THEN 1 ELSE 0 END), 0), "
                                    "COALESCE(SUM(CASE WHEN return_type = 'exchange' THEN 1 ELSE 0 END), 0), "
                                    "COALESCE(SUM(ROUND(total * 100)), 0) FROM returns"),
                     {}, [&](const ResultRow& row) {
                       figures = {row.integer(0), row.integer(1), row.integer(2), row.real(3) / 100.0};
                     });
  return figures;
}

std::vector<ReturnItem> ReturnsRepository::items(const QString& returnId) const {
  return database_.getReturnItems(returnId);
}

}  // namespace zivora::app
