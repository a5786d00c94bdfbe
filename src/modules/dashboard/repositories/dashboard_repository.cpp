#include "modules/dashboard/repositories/dashboard_repository.h"

#include "core/database/app_database.h"
#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "core/database/numbered_parameter.h"
#include "core/database/shop_time_zone_in_force.h"
#include "core/database/table_statements.h"

namespace zivora::app {

namespace {

const QString kOnCredit = QStringLiteral("debt");

// "sold_at >= ?", and the seller's name when one is chosen, bound after `params`; both go through the (sold_at) index.
QString salesWindow(const QDateTime& from, const std::optional<QString>& seller, std::vector<SqlValue>& params) {
  const QString since = QStringLiteral("sold_at >= ") + bindNext(params, from);
  return seller ? since + QStringLiteral(" AND processed_by_name = ") + bindNext(params, *seller) : since;
}

}  // namespace

DashboardRepository::DashboardRepository(DatabaseService& database) : database_(database) {}

SalesFigures DashboardRepository::salesSince(const QDateTime& from, const std::optional<QString>& seller) const {
  const auto database = database_.db();
  const ShopTimeZone known = database_.shopTimeZone();
  std::vector<SqlValue> params;
  const QString onCredit = bindNext(params, kOnCredit);
  // The codes of the newest sales are shown in the shop's zone as the settings keep it, checked along.
  const QString zoneKept = shopTimeZoneKeptColumn(*database, known, params);
  const QString window = salesWindow(from, seller, params);
  qint64 count = 0;
  qint64 takings = 0;
  bool stillKept = false;
  // Each total is rounded to the centime before adding, as every money sum of the till is.
  database->executor().run(
      QStringLiteral("SELECT COUNT(*), CAST(COALESCE(SUM(CASE WHEN payment_method <> %1 THEN ROUND(total * 100) "
                     "ELSE 0 END), 0) AS BIGINT), %2 FROM sales WHERE %3")
          .arg(onCredit, zoneKept, window),
      params, [&](const ResultRow& row) {
        count = row.integer(0);
        takings = row.integer(1);
        stillKept = shopTimeZoneKeptIn(row, 2);
      });
  std::vector<SqlValue> newestParams;
  const QString newest = QStringLiteral("WHERE ") + salesWindow(from, seller, newestParams) +
                         QStringLiteral(" ORDER BY sold_at DESC LIMIT %1").arg(kRecentSales);
  return {.takings = dinars(takings),
          .count = count,
          .recent = sql::select(*database, database->sales(), newest, std::span<const SqlValue>(newestParams)),
          .shopZone = database_.checkedShopTimeZone(known, stillKept)};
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
