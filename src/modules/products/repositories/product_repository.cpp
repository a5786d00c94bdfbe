/*
 * Reads and writes one product and its variants through the DatabaseService it is given. Partial
 * updates travel as companion objects, and the one-purpose setters fill such a companion and pass
 * it to setColumns. A variant has a row in two tables under the same id, so its writers touch both
 * within one block. Stock is not read first and written back: a signed delta is applied after the
 * column update, inside the same block.
 */
#include "modules/products/repositories/product_repository.h"

#include "core/database/atomic_writes.h"
#include "core/database/database_service.h"
#include "core/database/stock_writer.h"
#include "core/database/table_statements.h"

namespace zivora::app {

namespace {

// The condition shared by the updates and deletes here; the id is passed beside it as a bound
// value, not joined into the text.
const QString byId = QStringLiteral("id = ?");

// Adds a signed delta to the stock of one row in SQL itself: a stock of 12 with a delta of -3
// becomes 9. The table name is put in through arg because SQL cannot bind identifiers, while delta
// and id are bound in the order of the two question marks.
template <typename Table>
void moveStockOnly(const AppDatabase& db, const Table& table, const QString& id, qint64 delta) {
  db.executor().execute(QStringLiteral("UPDATE %1 SET stock = stock + ? WHERE id = ?").arg(table.entityName()),
                        {delta, id});
}

}  // namespace

ProductRepository::ProductRepository(DatabaseService& database) : database_(database) {}

std::optional<Product> ProductRepository::product(const QString& id) const { return database_.getProduct(id); }

std::vector<Product> ProductRepository::variants(const QString& productId) const {
  return database_.getProductVariants(productId);
}

void ProductRepository::setColumns(const QString& id, const ProductsCompanion& change) {
  const auto db = database_.db();
  sql::update(*db, db->products(), change, byId, {id});
}

void ProductRepository::create(const ProductsCompanion& product) { database_.createProduct(product); }

void ProductRepository::save(const QString& id, const ProductsCompanion& changes, qint64 stockDelta) {
  const auto db = database_.db();
  // Columns and stock go in one block, so that the edit and its stock change are not applied
  // apart.
  AtomicWrites::atomically(*db, [&] {
    sql::update(*db, db->products(), changes, byId, {id});
    // A product's own stock goes through StockWriter, unlike a variant's, which saveVariant moves
    // with moveStockOnly.
    if (stockDelta != 0) StockWriter::incrementWarehouseStock(*db, id, stockDelta);
  });
}

void ProductRepository::setActiveInPos(const QString& id, bool active) {
  ProductsCompanion change;
  change.isActiveInPos = active;
  setColumns(id, change);
}

void ProductRepository::setAcceptsExtras(const QString& id, bool accepts) {
  ProductsCompanion change;
  change.acceptsExtras = accepts;
  setColumns(id, change);
}

void ProductRepository::setIngredients(const QString& id, const std::optional<QString>& ingredients) {
  ProductsCompanion change;
  change.ingredients = ingredients;
  setColumns(id, change);
}

void ProductRepository::setRental(const QString& id, bool rentable, const std::optional<QString>& note) {
  ProductsCompanion change;
  change.isRentable = rentable;
  change.rentalNote = note;
  setColumns(id, change);
}

void ProductRepository::createVariant(const ProductsCompanion& product, const ProductVariantsCompanion& variant) {
  const auto db = database_.db();
  // One transaction, so that a failing second insert does not leave a product row without its
  // variant row.
  db->executor().transaction([&] {
    sql::insert(*db, db->products(), product, sql::InsertMode::OrUpdate);
    sql::insert(*db, db->productVariants(), variant, sql::InsertMode::OrUpdate);
  });
}

void ProductRepository::saveVariant(const QString& variantId, const ProductsCompanion& product,
                                    const ProductVariantsCompanion& variant, qint64 stockDelta) {
  const auto db = database_.db();
  AtomicWrites::atomically(*db, [&] {
    sql::update(*db, db->products(), product, byId, {variantId});
    sql::update(*db, db->productVariants(), variant, byId, {variantId});
    // This return leaves the lambda only; the two column updates above still belong to the
    // finished block.
    if (stockDelta == 0) return;
    moveStockOnly(*db, db->products(), variantId, stockDelta);
    moveStockOnly(*db, db->productVariants(), variantId, stockDelta);
  });
}

void ProductRepository::deleteVariant(const QString& variantId) {
  const auto db = database_.db();
  db->executor().transaction([&] {
    sql::deleteWhere(*db, db->products(), byId, {variantId});
    sql::deleteWhere(*db, db->productVariants(), byId, {variantId});
  });
}

}  // namespace zivora::app
