#include "modules/customers/repositories/customer_list_repository.h"

#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "core/database/like_pattern.h"
#include "core/database/table_statements.h"

namespace zivora::app {

std::vector<CustomerLine> CustomerListRepository::page(DatabaseService& service, const QString& search,
                                                       const CustomerLine* after, int limit) {
  const auto database = service.db();
  QStringList conditions;
  std::vector<SqlValue> parameters;
  const QString text = search.trimmed();
  if (!text.isEmpty()) {
    conditions << QStringLiteral("(%1 OR %2)")
                      .arg(LikePattern::condition(database->dialect(), QStringLiteral("name")),
                           LikePattern::condition(database->dialect(), QStringLiteral("phone")));
    parameters.push_back(LikePattern::containing(text));
    parameters.push_back(LikePattern::containing(text));
  }
  if (after) {
    conditions << QStringLiteral("(name, id) > (?, ?)");
    parameters.push_back(after->customer.name);
    parameters.push_back(after->customer.id);
  }
  parameters.push_back(qint64(limit));
  parameters.push_back(false);
  // The page is cut first, on the (name, id) index, so that only its customers' debts are summed.
  // Summed in whole centimes per row so that binary noise in the stored reals cannot leave a
  // settled customer owing a fraction of a centime.
  const QString sql =
      QStringLiteral(
          "WITH page AS (SELECT * FROM customers%1 ORDER BY name, id LIMIT ?) "
          "SELECT page.*, COALESCE(d.owed, 0) AS owed_centimes FROM page LEFT JOIN ("
          "SELECT customer_id, SUM(ROUND(amount * 100) - ROUND(paid_amount * 100)) AS owed FROM customer_debts "
          "WHERE is_paid = ? AND customer_id IN (SELECT id FROM page) GROUP BY customer_id) d "
          "ON d.customer_id = page.id ORDER BY page.name, page.id")
          .arg(conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")));
  std::vector<CustomerLine> lines;
  lines.reserve(size_t(limit));
  int owedColumn = -1;
  database->executor().run(sql, parameters, [&](const ResultRow& row) {
    if (owedColumn < 0) owedColumn = row.indexOf(u"owed_centimes");
    lines.push_back({database->customers().map(row), dinars(row.integer(owedColumn))});
  });
  return lines;
}

}  // namespace zivora::app
