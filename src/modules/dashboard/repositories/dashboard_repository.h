// Reads the dashboard's figures with counting queries: takings and sales of a window, the catalogue's size and its low stock.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "core/database/schema/tables/sales_table.h"
#include "core/database/shop_time_zone.h"

namespace zivora {

class DatabaseService;

namespace app {

struct SalesFigures {
  // Dinars, summed in centimes; sales on credit are left out.
  double takings = 0;
  // Every sale, on credit included.
  qint64 count = 0;
  // The newest first, at most `kRecentSales`.
  std::vector<Sale> recent;
  // The zone their codes read the shop's date in.
  ShopTimeZone shopZone;
};

struct CatalogueFigures {
  // Products without a parent; variants are never counted.
  qint64 products = 0;
  // Those whose warehouse stock is strictly below the threshold.
  qint64 lowStock = 0;
};

// Stateless; every figure is one aggregate query, so a month of sales is never loaded to be counted.
class DashboardRepository {
 public:
  static constexpr int kRecentSales = 5;

  explicit DashboardRepository(DatabaseService& database);

  // The sales sold at or after `from`, with no upper end; `seller`, when given, keeps those whose
  // stored seller name equals it.
  SalesFigures salesSince(const QDateTime& from, const std::optional<QString>& seller) const;
  CatalogueFigures catalogue(int lowStockThreshold) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
