// Buckets the dated amounts of a period for the statistics charts, streaming them without keeping the rows.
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

  // `orders`: the period's delivered online orders, none when unknown.
  ChartFigures read(const Period& period, const std::optional<std::vector<StoreOrder>>& orders) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
