// The completed sales of the history, read page by page newest first, with their count and total.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/database/schema/tables/sale_items_table.h"
#include "core/database/schema/tables/sales_table.h"
#include "modules/sales_history/repositories/sales_filter.h"

namespace zivora {

class DatabaseService;

namespace app {

// Stateless. Every page is read in SQL, newest first (then by id, so sales of one moment keep
// one order), on the sold_at index, so a history of any size opens without reading it whole.
class SalesHistoryRepository {
 public:
  struct Totals {
    qint64 count = 0;
    double total = 0;
  };

  explicit SalesHistoryRepository(DatabaseService& database);

  // At most `limit` sales after `after` (from the newest when none).
  std::vector<Sale> page(const SalesFilter& filter, const std::optional<SalesCursor>& after, int limit) const;
  Totals totals(const SalesFilter& filter) const;
  // The lines of one sale.
  std::vector<SaleItem> items(const QString& saleId) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
