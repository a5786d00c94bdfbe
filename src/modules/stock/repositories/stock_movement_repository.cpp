/*
 * Reads the newest stock movements with one sorted query whose limit is a bound parameter.
 */
#include "modules/stock/repositories/stock_movement_repository.h"

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/table_statements.h"

namespace zivora::app {

StockMovementRepository::StockMovementRepository(DatabaseService& database) : database_(database) {}

std::vector<StockMovement> StockMovementRepository::newest(int limit) const {
  const auto database = database_.db();
  // The sort comes before the limit, so the rows cut off are the oldest.
  return sql::select(*database, database->stockMovements(), QStringLiteral("ORDER BY created_at DESC LIMIT ?"),
                     {qint64(limit)});
}

}  // namespace zivora::app
