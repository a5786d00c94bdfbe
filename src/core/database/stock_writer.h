// The stock counts and purchase prices of products and variants, and the stock movements.
#pragma once

#include <QString>
#include <optional>

namespace zivora {

class AppDatabase;

// A row that does not exist is skipped without failing; counts may go below 0.
class StockWriter {
 public:
  // A sold (negative) or taken-back (positive) quantity, written inside the caller's locked block
  // (a sale moves each of its lines this way without a savepoint per line): without a variant the product's `stock` and `warehouse_stock`; with one, the
  // variant's `product_variants` row, its own `products` row, and the product's row when that
  // product is variable.
  static void adjust(const AppDatabase& database, const std::optional<QString>& productId,
                     const std::optional<QString>& variantId, qint64 delta);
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
};

}  // namespace zivora
