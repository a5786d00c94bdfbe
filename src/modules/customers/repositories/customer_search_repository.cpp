/*
 * Finds customers with one SELECT whose two LIKE conditions come from LikePattern, written for the
 * dialect of the open database, and maps each result row to a Customer.
 */
#include "modules/customers/repositories/customer_search_repository.h"

#include "core/database/database_service.h"
#include "core/database/like_pattern.h"
#include "core/database/table_statements.h"

namespace zivora::app {

std::vector<Customer> CustomerSearchRepository::find(DatabaseService& service, const QString& text, int limit) {
  const QString query = text.trimmed();
  // Returns before the database is opened for reading, so an empty field costs no query.
  if (query.isEmpty()) return {};
  const auto db = service.db();
  const QString pattern = LikePattern::containing(query);
  const QString clause = QStringLiteral("WHERE %1 OR %2 ORDER BY name, id LIMIT ?")
                             .arg(LikePattern::condition(db->dialect(), QStringLiteral("name")),
                                  LikePattern::condition(db->dialect(), QStringLiteral("phone")));
  std::vector<Customer> found;
  // Values bind by position: the same pattern for name, then for phone, then the limit.
  db->executor().run(sql::selectAllSql(db->customers(), clause), std::vector<SqlValue>{pattern, pattern, qint64{limit}},
                     [&](const ResultRow& row) { found.push_back(db->customers().map(row)); });
  return found;
}

}  // namespace zivora::app
