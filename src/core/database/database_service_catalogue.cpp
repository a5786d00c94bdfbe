// Products and variants: reads, creation, edits, bulk upserts, and stock arrivals.
#include <QUuid>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/settled_commit.h"
#include "core/database/stock_writer.h"
#include "core/database/sync_payloads.h"
#include "core/database/sync_queue_writer.h"
#include "core/database/table_statements.h"

namespace zivora {

namespace {

// Reads and writes products and their variants, and books stock arrivals. A variant has a row in
// the products table, tied to its parent through parent_id, while upsertVariants writes to a
// separate variants table. Plain reads and edits go straight to the sql helpers; stock changes go
// through StockWriter. receiveStock is the one path that joins the sync queue entry, the stock
// rise and the movement row in a single atomic block, and it uses the lookup below to reach the
// variants.
std::vector<Product> variantsOf(const AppDatabase& database, const QString& productId) {
  return sql::select(database, database.products(), QStringLiteral("WHERE parent_id = ?"), {productId});
}

}  // namespace

// Rows with a parent_id are variants, so the NULL test keeps them out of the list.
std::vector<Product> DatabaseService::getProducts() const {
  const std::shared_ptr<AppDatabase> database = db();
  return sql::select(*database, database->products(), QStringLiteral("WHERE parent_id IS NULL"));
}

// Same rows as getProducts, but the image column is never read from the table, which keeps the
// list light when pictures are large.
std::vector<Product> DatabaseService::getProductsWithoutPictures() const {
  const std::shared_ptr<AppDatabase> database = db();
  const auto& table = database->products();
  QStringList columns;
  for (const ColumnDescriptor& column : table.columns()) {
    const QString name = column.sqlName();
    // The alias keeps the column's name in the result, so table.map still finds an image, now
    // null, and needs no second mapping.
    columns << (name == QLatin1String("image") ? QStringLiteral("NULL AS image") : name);
  }
  std::vector<Product> rows;
  database->executor().run(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                               QStringLiteral(" FROM products WHERE parent_id IS NULL"),
                           {}, [&](const ResultRow& row) { rows.push_back(table.map(row)); });
  return rows;
}

std::optional<Product> DatabaseService::getProduct(const QString& id) const {
  const std::shared_ptr<AppDatabase> database = db();
  return sql::selectOne(*database, database->products(), QStringLiteral("WHERE id = ?"), {id});
}

std::vector<Product> DatabaseService::getProductVariants(const QString& productId) const {
  return variantsOf(*db(), productId);
}

void DatabaseService::createProduct(const ProductsCompanion& product) {
  const std::shared_ptr<AppDatabase> database = db();
  sql::insert(*database, database->products(), product);
}

// The slug is rebuilt from the name at each edit: "Red Shirt" gives "red-shirt", and two spaces in
// a row give two hyphens.
void DatabaseService::updateProduct(const QString& id, const QString& name, const std::optional<QString>& sku,
                                    std::optional<double> price) {
  const QString slug = name.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
  const std::shared_ptr<AppDatabase> database = db();
  sql::update(*database, database->products(),
              ProductsCompanion{.name = name, .slug = slug, .sku = sku, .price = price}, QStringLiteral("id = ?"),
              {id});
}

void DatabaseService::upsertProducts(const std::vector<ProductsCompanion>& products) {
  const std::shared_ptr<AppDatabase> database = db();
  for (const ProductsCompanion& product : products) {
    // OrUpdate turns a row already stored into an update instead of a failed insert, so the same
    // list can be sent again.
    sql::insert(*database, database->products(), product, sql::InsertMode::OrUpdate);
  }
}

void DatabaseService::upsertVariants(const std::vector<ProductVariantsCompanion>& variants) {
  const std::shared_ptr<AppDatabase> database = db();
  for (const ProductVariantsCompanion& variant : variants) {
    sql::insert(*database, database->productVariants(), variant, sql::InsertMode::OrUpdate);
  }
}

// With allVariants the quantity is not shared out: 10 pieces on a product with 3 variants add 10
// to the product and 10 to each variant, with 4 queue entries and 4 movements.
void DatabaseService::receiveStock(const QString& productId, qint64 quantity, bool allVariants, double unitCost) {
  const std::shared_ptr<AppDatabase> open = db();
  const AppDatabase& database = *open;
  // The product's own movement tells whether an arrival whose commit went unanswered was stored.
  const QString movementId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  SettledCommit::atomically(database, {"stock_movements", movementId}, [&] {
    SyncQueueWriter::append(database, QStringLiteral("stock_update"),
                            SyncPayloads::stockUpdate(productId, std::nullopt, quantity));
    StockWriter::receiveOnProduct(database, productId, quantity, unitCost);
    StockWriter::saveMovement(database, movementId, productId, std::nullopt, QStringLiteral("arrival"), quantity);
    // Leaves only the lambda: the product's own writes above still go on to the commit.
    if (!allVariants) return;
    for (const Product& variant : variantsOf(database, productId)) {
      SyncQueueWriter::append(database, QStringLiteral("stock_update"),
                              SyncPayloads::stockUpdate(productId, variant.id, quantity));
      // Both rows of the variant rise, as a sale lowers both.
      StockWriter::receiveOnVariant(database, variant.id, quantity, unitCost);
      StockWriter::receiveOnProduct(database, variant.id, quantity, unitCost);
      // Variant movements need no id known beforehand, since they are stored or lost together with
      // the product's movement.
      StockWriter::saveMovement(database, productId, variant.id, QStringLiteral("arrival"), quantity);
    }
  });
}

// Raises the stock alone: unlike receiveStock, it adds no queue entry and no movement, which are
// left to the caller.
void DatabaseService::incrementStockWithPmp(const QString& productId, qint64 quantity, double unitCost) {
  StockWriter::receiveOnProduct(*db(), productId, quantity, unitCost);
}

void DatabaseService::incrementVariantStockWithPmp(const QString& variantId, qint64 quantity, double unitCost) {
  StockWriter::receiveOnVariant(*db(), variantId, quantity, unitCost);
}

void DatabaseService::saveStockMovement(const std::optional<QString>& productId,
                                        const std::optional<QString>& variantId, const QString& type, qint64 quantity) {
  StockWriter::saveMovement(*db(), productId, variantId, type, quantity);
}

}  // namespace zivora
