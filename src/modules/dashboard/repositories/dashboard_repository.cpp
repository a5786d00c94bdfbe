#include "modules/dashboard/repositories/dashboard_repository.h"

#include "core/database/app_database.h"
#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "core/database/table_statements.h"

namespace zivora::app {

namespace {

const QString kOnCredit = QStringLiteral("debt");

// "sold_at >= ?", and the seller's name when one is chosen; both go through the (sold_at) index.
QString salesWindow(const std::optional<QString>& seller) {
  return seller ? QStringLiteral("sold_at >= ? AND processed_by_name = ?") : QStringLiteral("sold_at >= ?");
}

}  // namespace

DashboardRepository::DashboardRepository(DatabaseService& database) : database_(database) {}

SalesFigures DashboardRepository::salesSince(const QDateTime& from, const std::optional<QString>& seller) const {
  const auto database = database_.db();
  std::vector<SqlValue> params{kOnCredit, from};
  if (seller) params.emplace_back(*seller);
  SalesFigures figures;
  // Each total is rounded to the centime before adding, as every money sum of the till is.
  database->executor().run(
      QStringLiteral("SELECT COUNT(*), CAST(COALESCE(SUM(CASE WHEN payment_method <> ? THEN ROUND(total * 100) "
                     "ELSE 0 END), 0) AS BIGINT) FROM sales WHERE ") +
          salesWindow(seller),
      params, [&](const ResultRow& row) {
        figures.count = row.integer(0);
        figures.takings = dinars(row.integer(1));
      });
  const QString newest = QStringLiteral("WHERE ") + salesWindow(seller) +
                        QStringLiteral(" ORDER BY sold_at DESC LIMIT %1").arg(kRecentSales);
  figures.recent = seller ? sql::select(*database, database->sales(), newest, {from, *seller})
                          : sql::select(*database, database->sales(), newest, {from});
  return figures;
}

CatalogueFigures DashboardRepository::catalogue(int lowStockThreshold) const {
  const auto database = database_.db();
  CatalogueFigures figures;
  database->executor().run(
      QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CASE WHEN warehouse_stock < ? THEN 1 ELSE 0 END), 0) "
                     "FROM products WHERE parent_id IS NULL"),
      std::vector<SqlValue>{lowStockThreshold}, [&](const ResultRow& row) {
        figures.products = row.integer(0);
        figures.lowStock = row.integer(1);
      });
  return figures;
}

}  // namespace zivora::app
