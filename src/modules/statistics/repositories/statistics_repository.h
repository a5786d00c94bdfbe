// Sums the local business of a period with aggregate queries, so a year of sales is never loaded to be added up.
#pragma once

#include "modules/statistics/controllers/period_figures.h"

namespace zivora {

class DatabaseService;

namespace app {

// Stateless. Every window is start included, end excluded.
class StatisticsRepository {
 public:
  explicit StatisticsRepository(DatabaseService& database);

  // The figures of the period without its online orders (left absent). Throws StateError("Database
  // not initialized") while no database is open.
  PeriodFigures localFigures(const Period& period) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
