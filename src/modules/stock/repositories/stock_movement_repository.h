// The stock movements of the products, newest first, as the stock page lists them.
#pragma once

#include <vector>

#include "core/database/schema/tables/stock_movements_table.h"

namespace zivora {

class DatabaseService;

namespace app {

// Stateless; bound parameters only.
class StockMovementRepository {
 public:
  explicit StockMovementRepository(DatabaseService& database);

  // At most `limit` movements with the newest `created_at`, newest first.
  std::vector<StockMovement> newest(int limit) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
