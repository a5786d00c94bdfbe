// The recorded returns, read page by page newest first with their original tickets, and their figures.
#pragma once

#include <vector>

#include "core/database/schema/tables/return_items_table.h"
#include "modules/returns/repositories/listed_return.h"

namespace zivora {

class DatabaseService;

namespace app {

// Stateless; pages follow the returned_at index (then the id, so returns of one moment keep one
// order), and the original ticket comes with each row through one join.
class ReturnsRepository {
 public:
  explicit ReturnsRepository(DatabaseService& database);

  // At most `limit` returns after `last` (from the newest when null).
  std::vector<ListedReturn> page(const ListedReturn* last, int limit) const;
  ReturnFigures figures() const;
  std::vector<ReturnItem> items(const QString& returnId) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
