// The stock counts and purchase prices of products and variants, and the stock movements.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace zivora {

class AppDatabase;
struct StockRecord;

// A row that does not exist is skipped without failing; counts may go below 0.
class StockWriter {
 public:
  // Goods sold (negative) or taken back (positive).
  struct Change {
    std::optional<QString> productId;
    std::optional<QString> variantId;
    qint64 delta = 0;
  };

  // A change, written inside the caller's locked block: without a variant the product's `stock`
  // and `warehouse_stock`; with one, the variant's `product_variants` row, its own `products`
  // row, and the product's row when that product is variable.
  static void adjust(const AppDatabase& database, const std::optional<QString>& productId,
                     const std::optional<QString>& variantId, qint64 delta);
  // Every change of a sale at once: each row moves by the sum of its changes, in one statement
  // per table touched (and one for the variable products of the variants), not one per line.
  static void adjustAll(const AppDatabase& database, const std::vector<Change>& changes);
  // The product's `stock` and `warehouse_stock`, both moved by delta.
  static void incrementWarehouseStock(const AppDatabase& database, const QString& productId, qint64 delta);
  // An arrival on one `products` or `product_variants` row: both counts rise by the quantity and
  // the purchase price becomes the weighted average (PurchasePrice).
  static void receiveOnProduct(const AppDatabase& database, const QString& productId, qint64 quantity, double unitCost);
  static void receiveOnVariant(const AppDatabase& database, const QString& variantId, qint64 quantity, double unitCost);
  // One `stock_movements` row with a new id (or the id given), stamped now.
  static void saveMovement(const AppDatabase& database, const std::optional<QString>& productId,
                           const std::optional<QString>& variantId, const QString& type, qint64 quantity);
  static void saveMovement(const AppDatabase& database, const QString& id, const std::optional<QString>& productId,
                           const std::optional<QString>& variantId, const QString& type, qint64 quantity);
  // One movement per record, stamped now, in one statement.
  static void saveMovements(const AppDatabase& database, const std::vector<StockRecord>& records);
};

}  // namespace zivora
