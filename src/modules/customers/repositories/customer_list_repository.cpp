#include "modules/customers/repositories/customer_list_repository.h"

#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "core/database/table_statements.h"

namespace zivora::app {

std::vector<CustomerLine> CustomerListRepository::load(DatabaseService& service) {
  const auto database = service.db();
  // Summed in whole centimes per row so that binary noise in the stored reals cannot leave a
  // settled customer owing a fraction of a centime.
  static const QString sql = QStringLiteral(
      "SELECT c.*, COALESCE(d.owed, 0) AS owed_centimes FROM customers c LEFT JOIN ("
      "SELECT customer_id, SUM(ROUND(amount * 100) - ROUND(paid_amount * 100)) AS owed FROM customer_debts "
      "WHERE is_paid = ? AND customer_id IS NOT NULL GROUP BY customer_id) d ON d.customer_id = c.id "
      "ORDER BY c.name");
  std::vector<CustomerLine> lines;
  lines.reserve(1024);
  int owedColumn = -1;
  database->executor().run(sql, std::vector<SqlValue>{false}, [&](const ResultRow& row) {
    if (owedColumn < 0) owedColumn = row.indexOf(u"owed_centimes");
    lines.push_back({database->customers().map(row), dinars(row.integer(owedColumn))});
  });
  return lines;
}

}  // namespace zivora::app
