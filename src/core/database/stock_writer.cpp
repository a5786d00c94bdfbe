#include "core/database/stock_writer.h"

#include <QUuid>

#include "core/database/purchase_price.h"
#include "core/database/table_statements.h"

namespace zivora {

namespace {

// Both counts move in place: under the lock this is the read-then-write of the stored counts in
// one statement. Parameters: the delta, then the id.
const QString kMoveProduct =
    QStringLiteral("UPDATE products SET stock = stock + ?1, warehouse_stock = warehouse_stock + ?1 WHERE id = ?2");
const QString kMoveVariableProduct = kMoveProduct + QStringLiteral(" AND is_variable");
const QString kMoveVariant = QStringLiteral(
    "UPDATE product_variants SET stock = stock + ?1, warehouse_stock = warehouse_stock + ?1 WHERE id = ?2");

void moveCounts(const AppDatabase& database, const QString& statement, const QString& id, qint64 delta) {
  database.executor().execute(statement, {delta, id});
}

template <typename Table>
void receiveOn(const AppDatabase& database, const Table& table, const QString& id, qint64 quantity, double unitCost) {
  const auto row = sql::selectOne(database, table, QStringLiteral("WHERE id = ?"), {id});
  if (!row) return;
  typename Table::CompanionType change;
  change.stock = row->stock + quantity;
  change.warehouseStock = row->warehouseStock + quantity;
  change.purchasePrice = PurchasePrice::afterArrival(row->stock, row->purchasePrice, quantity, unitCost);
  sql::update(database, table, change, QStringLiteral("id = ?"), {id});
}

}  // namespace

void StockWriter::adjust(const AppDatabase& database, const std::optional<QString>& productId,
                         const std::optional<QString>& variantId, qint64 delta) {
  if (!variantId) {
    if (productId) incrementWarehouseStock(database, *productId, delta);
    return;
  }
  moveCounts(database, kMoveVariant, *variantId, delta);
  moveCounts(database, kMoveProduct, *variantId, delta);
  if (productId) moveCounts(database, kMoveVariableProduct, *productId, delta);
}

void StockWriter::incrementWarehouseStock(const AppDatabase& database, const QString& productId, qint64 delta) {
  moveCounts(database, kMoveProduct, productId, delta);
}

void StockWriter::receiveOnProduct(const AppDatabase& database, const QString& productId, qint64 quantity,
                                   double unitCost) {
  receiveOn(database, database.products(), productId, quantity, unitCost);
}

void StockWriter::receiveOnVariant(const AppDatabase& database, const QString& variantId, qint64 quantity,
                                   double unitCost) {
  receiveOn(database, database.productVariants(), variantId, quantity, unitCost);
}

void StockWriter::saveMovement(const AppDatabase& database, const std::optional<QString>& productId,
                               const std::optional<QString>& variantId, const QString& type, qint64 quantity) {
  saveMovement(database, QUuid::createUuid().toString(QUuid::WithoutBraces), productId, variantId, type, quantity);
}

void StockWriter::saveMovement(const AppDatabase& database, const QString& id, const std::optional<QString>& productId,
                               const std::optional<QString>& variantId, const QString& type, qint64 quantity) {
  sql::insert(database, database.stockMovements(),
              StockMovementsCompanion::insert({.id = id,
                                               .productId = productId,
                                               .variantId = variantId,
                                               .type = type,
                                               .quantity = quantity,
                                               .createdAt = QDateTime::currentDateTime()}));
}

}  // namespace zivora
