/*
 * Seeds a test database, reads single values back from it, and builds sales and returns in memory.
 * The three readers share one helper for the first row's first column. Products, variants and
 * debts are written through the service, while customers are inserted directly into their table.
 * Lines made by `line` go into cashSale, and the same lines can go into takingBack; neither
 * function writes to the database, so the test passes their results on itself.
 */
#include "support/sale_writes_support.h"

#include <QUuid>

#include "core/database/sync_payloads.h"
#include "core/database/table_statements.h"

namespace zivora::test {

namespace {

// Calls `read` for the first row alone, and not even then when its first column is null. A null
// first row still counts as seen: rows NULL then 5 leave the caller's value empty, not 5.
template <typename Read>
void firstRow(AppDatabase& database, const QString& sql, const std::vector<SqlValue>& params, Read read) {
  bool seen = false;
  database.executor().run(sql, params, [&](const ResultRow& row) {
    if (!seen && !row.isNull(0)) read(row);
    seen = true;
  });
}

}  // namespace

// Empty both for no row and for a null value. The header's count and stock helpers dereference
// this result, so the id they are given must exist.
std::optional<qint64> WritesTest::integer(const QString& sql, std::vector<SqlValue> params) {
  std::optional<qint64> value;
  firstRow(database(), sql, params, [&](const ResultRow& row) { value = row.integer(0); });
  return value;
}

std::optional<double> WritesTest::real(const QString& sql, std::vector<SqlValue> params) {
  std::optional<double> value;
  firstRow(database(), sql, params, [&](const ResultRow& row) { value = row.real(0); });
  return value;
}

std::optional<QString> WritesTest::text(const QString& sql, std::vector<SqlValue> params) {
  std::optional<QString> value;
  firstRow(database(), sql, params, [&](const ResultRow& row) { value = row.text(0); });
  return value;
}

// A stock of 10 gives a warehouse stock of 60. The id also serves as the slug and as the end of
// the name.
void WritesTest::addProduct(const QString& id, qint64 stock, double purchasePrice, bool isVariable,
                            const std::optional<QString>& parentId) {
  ProductsCompanion product =
      ProductsCompanion::insert({.id = id,
                                 .parentId = parentId,
                                 .type = isVariable ? QStringLiteral("variable") : QStringLiteral("simple"),
                                 .name = QStringLiteral("Produit ") + id,
                                 .slug = id,
                                 .isVariable = isVariable,
                                 .stock = stock,
                                 .warehouseStock = stock + 50});
  product.purchasePrice = purchasePrice;
  service().createProduct(product);
}

// Gives both rows the same id, stock and price, so the two tables start out equal. The parent is
// not created here; the caller adds it, passing isVariable as true where that matters.
void WritesTest::addVariant(const QString& productId, const QString& variantId, qint64 stock, double purchasePrice) {
  addProduct(variantId, stock, purchasePrice, false, productId);
  ProductVariantsCompanion variant = ProductVariantsCompanion::insert(
      {.id = variantId, .productId = productId, .name = variantId, .stock = stock, .warehouseStock = stock + 50});
  variant.purchasePrice = purchasePrice;
  service().upsertVariants({variant});
}

// The phone number ends in the id, so customers with different ids get different numbers: "c1"
// gives "0550c1".
void WritesTest::addCustomer(const QString& id, qint64 points, double totalSpent) {
  sql::insert(database(), database().customers(),
              CustomersCompanion::insert({.id = id,
                                          .name = QStringLiteral("Client ") + id,
                                          .phone = QStringLiteral("0550") + id,
                                          .points = points,
                                          .totalSpent = totalSpent,
                                          .createdAt = QDateTime::currentDateTime()}));
}

// Refers to "c1" without creating that customer, and stores the name Karim whatever name the
// customer's own row has.
void WritesTest::addCustomerDebt(const QString& id, double amount) {
  service().saveCustomerDebt(CustomerDebtsCompanion::insert({.id = id,
                                                             .customerId = QStringLiteral("c1"),
                                                             .customerName = QStringLiteral("Karim"),
                                                             .amount = amount,
                                                             .isPaid = false,
                                                             .dueDate = at(2030, 1, 1),
                                                             .createdAt = at(2024, 3, 1)}));
}

// Each call makes a new id, so two lines of the same product stay distinct. Three units give a
// subtotal of 300.0; without a product the name is empty.
SaleItemData line(const std::optional<QString>& productId, qint64 quantity, const std::optional<QString>& variantId) {
  return {.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
          .productId = productId,
          .variantId = variantId,
          .productName = productId.value_or(QString()),
          .quantity = quantity,
          .unitPrice = 100.0,
          .subtotal = 100.0 * double(quantity),
          .details = std::nullopt};
}

NewSale cashSale(const QString& saleId, std::vector<SaleItemData> items, const std::optional<QString>& customerId) {
  double total = 0;
  // Summed before `items` is moved into the sale below, after which the parameter's contents can't
  // be relied on.
  for (const SaleItemData& item : items) total += item.subtotal;
  NewSale sale{.saleId = saleId,
               .ticketNumber = 1,
               .paymentMethod = QStringLiteral("cash"),
               .items = std::move(items),
               .total = total,
               .amountReceived = total,
               .customerId = customerId,
               .reference = QStringLiteral("ABCDEFGH")};
  // Reads the lines from sale.items, as the parameter has been moved from by now.
  sale.payload = SyncPayloads::sale(saleId, sale.items, total, 0, customerId, 0);
  return sale;
}

NewReturn takingBack(const QString& returnId, const QString& saleId, std::vector<SaleItemData> lines) {
  NewReturn taken{.returnId = returnId, .ticketNumber = 1, .saleId = saleId};
  for (const SaleItemData& sold : lines) {
    // The return's id is put before the sold line's id, so taking the same line back in returns
    // "r1" and "r2" gives two different ids.
    taken.items.push_back({.id = returnId + sold.id,
                           .productId = sold.productId,
                           .variantId = sold.variantId,
                           .productName = sold.productName,
                           .quantity = sold.quantity,
                           .unitPrice = sold.unitPrice,
                           .subtotal = sold.subtotal});
    // A line without a product still gets a movement, under an empty product id.
    taken.stockRecords.push_back({.productId = sold.productId.value_or(QString()),
                                  .quantity = sold.quantity,
                                  .type = QStringLiteral("return"),
                                  .variantId = sold.variantId});
    taken.total += sold.subtotal;
  }
  return taken;
}

}  // namespace zivora::test
