// What the statistics charts draw of a period, grouped by the database (by local day and hour, weekday, type,
// payment method and product) so that a year of sales costs a few thousand rows whatever the number of lines.
#pragma once

#include <optional>
#include <vector>

#include "core/utils/period.h"
#include "modules/statistics/controllers/chart_figures.h"
#include "platform_client/models/store_order.h"

namespace zivora {

class DatabaseService;

namespace app {

class ChartReader {
 public:
  explicit ChartReader(DatabaseService& database);

  // `orders`: the period's delivered online orders, none when unknown; their lines join the products'.
  ChartFigures read(const Period& period, const std::optional<std::vector<StoreOrder>>& orders) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
