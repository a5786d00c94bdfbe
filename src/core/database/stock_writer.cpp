/*
 * Moves stock counts, books arrivals and records movements, in SQL run on the caller's database.
 * Sales and adjustments go through adjustAll, which sums the changes per row and hands the sums to
 * moveCounts, where the database adds them to the stored counts. Arrivals go through receiveOn,
 * which reads the row first because the new purchase price depends on the old count and price. The
 * movement functions insert history rows and leave the counts alone, so a caller that wants both
 * calls both inside its locked block.
 */
#include "core/database/stock_writer.h"

#include <QUuid>
#include <map>

#include "core/database/purchase_price.h"
#include "core/database/stock_record.h"
#include "core/database/table_statements.h"

namespace zivora {

namespace {

// Rows of one statement: few enough for every engine build's parameter limit and for few
// statement shapes.
constexpr size_t kRowsPerStatement = 32;

// The delta of each row, by id.
using Moves = std::map<QString, qint64>;

// Both counts move in place: under the lock this is the read-then-write of the stored counts in
// one statement. `condition`, when given, further limits the rows moved.
void moveCounts(const AppDatabase& database, const QString& table, const Moves& moves, const QString& condition = {}) {
  // An empty map sends nothing. Ids and deltas are parameters, so the text depends on the table,
  // the number of rows and the condition, and a prepared statement can serve again for other
  // products.
  auto next = moves.begin();
  while (next != moves.end()) {
    QString cases;
    QString ids;
    std::vector<SqlValue> params;
    for (size_t rows = 0; next != moves.end() && rows < kRowsPerStatement; ++next, ++rows) {
      params.emplace_back(next->first);
      params.emplace_back(next->second);
      // The id's parameter number, counted from 1. With a:-2 and b:3 the list grows to a, -2, b,
      // 3: the first row gives WHEN ?1 THEN ?2, the second WHEN ?3 THEN ?4, and `ids` is "?1, ?3".
      const qsizetype id = qsizetype(params.size()) - 1;
      cases += QStringLiteral(" WHEN ?%1 THEN ?%2").arg(id).arg(id + 1);
      ids += (rows == 0 ? QStringLiteral("?%1") : QStringLiteral(", ?%1")).arg(id);
    }
    // The CASE has no ELSE and would give NULL for an unlisted id; the WHERE on the same ids keeps
    // such rows out.
    const QString delta = QStringLiteral("CASE id") + cases + QStringLiteral(" END");
    database.executor().send(QStringLiteral("UPDATE %1 SET stock = stock + %2, warehouse_stock = warehouse_stock + %2 "
                                           "WHERE id IN (%3)")
                                    .arg(table, delta, ids) +
                                condition,
                            params);
  }
}

template <typename Table>
void receiveOn(const AppDatabase& database, const Table& table, const QString& id, qint64 quantity, double unitCost) {
  // The new counts are computed here and not in SQL, so the row must not change between this read
  // and the update: a sale written in between would be overwritten.
  const auto row = sql::selectOne(database, table, QStringLiteral("WHERE id = ?"), {id});
  if (!row) return;
  typename Table::CompanionType change;
  change.stock = row->stock + quantity;
  change.warehouseStock = row->warehouseStock + quantity;
  // The average weighs the count from before the arrival, hence row->stock and not change.stock.
  change.purchasePrice = PurchasePrice::afterArrival(row->stock, row->purchasePrice, quantity, unitCost);
  sql::update(database, table, change, QStringLiteral("id = ?"), {id});
}

}  // namespace

void StockWriter::adjust(const AppDatabase& database, const std::optional<QString>& productId,
                         const std::optional<QString>& variantId, qint64 delta) {
  adjustAll(database, {{productId, variantId, delta}});
}

void StockWriter::adjustAll(const AppDatabase& database, const std::vector<Change>& changes) {
  Moves products;
  Moves variants;
  Moves variableProducts;
  // Two lines of variant v of product p, by -1 and -2, leave -3 under v in `variants` and
  // `products` and -3 under p in `variableProducts`. A change with neither id moves nothing.
  for (const Change& change : changes) {
    if (!change.variantId) {
      if (change.productId) products[*change.productId] += change.delta;
      continue;
    }
    variants[*change.variantId] += change.delta;
    // The variant's own row in `products` bears the variant's id.
    products[*change.variantId] += change.delta;
    if (change.productId) variableProducts[*change.productId] += change.delta;
  }
  moveCounts(database, QStringLiteral("product_variants"), variants);
  moveCounts(database, QStringLiteral("products"), products);
  // Kept apart from `products` because the condition must not filter plain products or the
  // variants' own rows. A product listed in both maps moves by both sums.
  moveCounts(database, QStringLiteral("products"), variableProducts, QStringLiteral(" AND is_variable"));
}

void StockWriter::incrementWarehouseStock(const AppDatabase& database, const QString& productId, qint64 delta) {
  moveCounts(database, QStringLiteral("products"), {{productId, delta}});
}

void StockWriter::receiveOnProduct(const AppDatabase& database, const QString& productId, qint64 quantity,
                                   double unitCost) {
  receiveOn(database, database.products(), productId, quantity, unitCost);
}

// Changes the `product_variants` row alone; the variant's row in `products` is not moved here,
// unlike in adjustAll.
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

void StockWriter::saveMovements(const AppDatabase& database, const std::vector<StockRecord>& records) {
  // Read once, so that all the records of a call bear the same moment.
  const QDateTime now = QDateTime::currentDateTime();
  std::vector<StockMovementsCompanion> rows;
  rows.reserve(records.size());
  for (const StockRecord& record : records) {
    rows.push_back(StockMovementsCompanion::insert({.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                    .productId = record.productId,
                                                    .variantId = record.variantId,
                                                    .type = record.type,
                                                    .quantity = record.quantity,
                                                    .createdAt = now}));
  }
  sql::insertAll(database, database.stockMovements(), rows);
}

}  // namespace zivora
