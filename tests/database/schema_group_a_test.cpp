// The catalogue, sales and returns, customer and debt, counter and sync-queue tables: what their
// insert constructors set and leave to the column defaults, and the text and JSON forms of their
// records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/database/schema/tables/customer_debts_table.h"
#include "core/database/schema/tables/customers_table.h"
#include "core/database/schema/tables/debt_payments_table.h"
#include "core/database/schema/tables/product_variants_table.h"
#include "core/database/schema/tables/products_table.h"
#include "core/database/schema/tables/returns_table.h"
#include "core/database/schema/tables/sales_table.h"
#include "core/database/schema/tables/shop_categories_table.h"
#include "core/database/schema/tables/shop_subcategories_table.h"
#include "core/database/schema/tables/supplier_debts_table.h"
#include "core/database/schema/tables/sync_queue_table.h"
#include "core/database/table_statements.h"
#include "support/engine_fixture.h"

namespace zivora {
namespace {

using testing::EngineTest;

// ---- What the insert constructors write ----
// Fields left out of an expected row are null, false or 0.

// A local time on a whole second, as every date-time reads back from the database.
QDateTime storedTime(qint64 secondsSinceEpoch = 1709647629) { return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch); }

// Joins the SQL names of the columns in the record's column map, in map order, with commas. A
// field left absent gives no entry, so the result separates what the record writes from what falls
// to the column defaults: a product with no isActiveInPos yields no is_active_in_pos.
template <typename Companion>
QString setColumns(const Companion& record) {
  // The map stays in a local so that its entries live through the loop even if entries() hands
  // back a reference into it.
  const ColumnMap map = record.columnMap();
  QStringList names;
  for (const auto& entry : map.entries()) names << entry.name();
  return names.join(u',');
}

// Compares whole rows and, on a mismatch, prints both text forms one above the other so that the
// differing field can be found by eye. Row needs operator== and toString(). Used with EXPECT_TRUE,
// a mismatch lets the rest of the test go on.
template <typename Row>
::testing::AssertionResult sameRow(const Row& stored, const Row& expected) {
  if (stored == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "stored   " << stored.toString().toStdString() << "\nexpected "
                                       << expected.toString().toStdString();
}

// The tests of this suite compare what a companion sets with what the database hands back. The row
// and companion types come from the table type, so a test passes a table and a record and gets a
// typed row.
class GroupAInserts : public EngineTest {
 protected:
  // Creates the table when needed, inserts the record and reads its row back.
  template <typename Table>
  typename Table::RowType roundTrip(const Table& table, const typename Table::CompanionType& record,
                                    sql::InsertMode mode = sql::InsertMode::Plain) {
    // This runs on each call, so the SQL has to accept a table that already exists and keep its
    // rows. The upsert test depends on that: its second call must still find the row from the
    // first.
    executor().execute(table.createTableSql(executor().dialect()));
    sql::insert(database(), table, record, mode);
    // The row is looked up by the record's own id, so that field must be present. The dereference
    // needs a row to be there, which means the insert must have stored one under this id.
    return *sql::selectOne(database(), table, QStringLiteral("WHERE id = ?"), {record.id.value()});
  }
};

// Each expected row joins the given fields with what the table adds. The product's isActiveInPos
// is left out of the insert and comes back true, while minStockAlert and purchasePrice come back
// as 0. The accented names must also survive the trip.
TEST_P(GroupAInserts, CatalogueRowsTakeTheColumnDefaults) {
  const auto product = ProductsCompanion::insert({.id = "p1", .type = "simple", .name = "Thé menthe",
                                                  .slug = "thé-menthe", .isVariable = false, .stock = 3,
                                                  .warehouseStock = 12});
  // Seven arguments give seven columns, so the constructor adds nothing and the true in
  // isActiveInPos below has to come from the table. If the constructor began to write such a
  // default itself, the row comparison would still pass and this check would fail.
  EXPECT_EQ(setColumns(product), QStringLiteral("id,type,name,slug,is_variable,stock,warehouse_stock"));
  EXPECT_TRUE(sameRow(roundTrip(ProductsTable(&database()), product),
                      Product{.id = "p1", .parentId = std::nullopt, .type = "simple", .name = "Thé menthe",
                              .slug = "thé-menthe", .isVariable = false, .isActiveInPos = true, .stock = 3,
                              .warehouseStock = 12, .minStockAlert = 0, .purchasePrice = 0.0, .isRentable = false,
                              .ingredients = std::nullopt, .acceptsExtras = false, .isCombo = false}));

  EXPECT_TRUE(sameRow(roundTrip(ProductVariantsTable(&database()),
                                ProductVariantsCompanion::insert({.id = "v1", .productId = "p1", .name = "Grand",
                                                                  .stock = 1, .warehouseStock = 4})),
                      ProductVariant{.id = "v1", .productId = "p1", .name = "Grand", .stock = 1, .warehouseStock = 4,
                                     .minStockAlert = 0, .purchasePrice = 0.0}));

  EXPECT_TRUE(sameRow(roundTrip(ShopCategoriesTable(&database()),
                                ShopCategoriesCompanion::insert({.id = "c1", .name = "Boissons"})),
                      ShopCategory{.id = "c1", .name = "Boissons", .sortOrder = 0}));

  // The till creates subcategories as pending, leaving order and activity to the defaults.
  EXPECT_TRUE(sameRow(roundTrip(ShopSubcategoriesTable(&database()),
                                ShopSubcategoriesCompanion::insert({.id = "s1", .categoryId = "c1", .name = "Thés",
                                                                    .pendingSync = true})),
                      ShopSubcategory{.id = "s1", .categoryId = "c1", .name = "Thés", .sortOrder = 0, .isActive = true,
                                      .pendingSync = true}));
}

// Stores p1, fills four columns that insert() has no argument for, then writes p1 again as an
// upsert. The upsert must touch just the columns its record holds. Replacing the whole row would
// put purchasePrice back to 0.0, ingredients to null and both flags to false.
TEST_P(GroupAInserts, ProductUpsertKeepsTheColumnsInsertNeverSets) {
  const ProductsTable products(&database());
  // The id is fixed so that the second record meets the row of the first. Name and stock vary so
  // that the overwrite can be seen.
  const auto product = [](const char* name, qint64 stock) {
    return ProductsCompanion::insert({.id = "p1", .type = "simple", .name = name, .slug = "the", .isVariable = false,
                                      .stock = stock, .warehouseStock = 0});
  };
  roundTrip(products, product("Thé", 3));
  // No condition is passed, so the update is not limited to one id; p1 is the one row this test
  // stores. The companion is filled field by field because insert() takes none of these four.
  sql::update(database(), products,
              ProductsCompanion{.purchasePrice = 4.25, .ingredients = QStringLiteral(R"(["menthe"])"),
                                .acceptsExtras = true, .isCombo = true});

  // Name and stock go from Thé and 3 to Thé vert and 7, while the four columns of the update are
  // absent from this record and must keep their values.
  const Product stored = roundTrip(products, product("Thé vert", 7), sql::InsertMode::OrUpdate);
  EXPECT_EQ(stored.name, QStringLiteral("Thé vert"));
  EXPECT_EQ(stored.stock, 7);
  EXPECT_EQ(stored.purchasePrice, 4.25);
  EXPECT_EQ(stored.ingredients, QStringLiteral(R"(["menthe"])"));
  // Both flags default to false, so a true here can only be the value of the earlier update.
  EXPECT_TRUE(stored.acceptsExtras);
  EXPECT_TRUE(stored.isCombo);
}

// Both insert constructors write synced themselves, as false, and callers cannot pass it. A new
// sale or return therefore starts unsynced without relying on a column default.
TEST_P(GroupAInserts, SalesAndReturnsAreWrittenUnsynced) {
  const SalesTable sales(&database());
  const auto sale = [](const char* id) {
    return SalesCompanion::insert({.id = id, .reference = "A1B2C3D4", .ticketNumber = 12, .total = 1500.0,
                                   .discount = 0.0, .paymentMethod = "debt", .soldAt = storedTime(),
                                   .pointsEarned = 15, .pointsRedeemed = 0, .discountFromPoints = 0.0});
  };
  // Ten arguments give eleven columns, the extra one being synced. The columns amount_received and
  // amount_change are missing from the list, so their 0.0 in the row below is the table's default.
  EXPECT_EQ(setColumns(sale("s1")), QStringLiteral("id,reference,ticket_number,total,discount,payment_method,sold_at,"
                                                   "points_earned,points_redeemed,discount_from_points,synced"));
  EXPECT_TRUE(sameRow(roundTrip(sales, sale("s1")),
                      Sale{.id = "s1", .reference = "A1B2C3D4", .ticketNumber = 12, .total = 1500.0, .discount = 0.0,
                           .paymentMethod = "debt", .tpeReference = std::nullopt, .amountReceived = 0.0,
                           .amountChange = 0.0, .soldAt = storedTime(), .pointsEarned = 15, .pointsRedeemed = 0,
                           .discountFromPoints = 0.0, .synced = false, .diningTable = std::nullopt}));

  // The dining table's field writes the column table_name.
  SalesCompanion atTable = sale("s2");
  // Assigning a plain string makes the field present, so it joins the columns of the insert. The
  // new id keeps this row apart from s1.
  atTable.diningTable = QStringLiteral("Terrasse 2");
  EXPECT_EQ(roundTrip(sales, atTable).diningTable, QStringLiteral("Terrasse 2"));
  // Reads the column by its SQL name, past the record mapping. The check above would also pass if
  // writing and reading shared one wrong column name. The string starts empty, so a query that
  // finds no row fails the comparison.
  QString column;
  executor().run(QStringLiteral("SELECT table_name FROM sales WHERE id = 's2'"), {},
                 [&](const ResultRow& row) { column = row.text(0); });
  EXPECT_EQ(column, QStringLiteral("Terrasse 2"));

  const auto refund =
      ReturnsCompanion::insert({.id = "r1", .ticketNumber = 1, .total = 250.0, .returnedAt = storedTime()});
  // Four arguments give five columns, again with synced added. The return type is not among them,
  // so the "refund" in the stored row comes from the table, and the exchange fields stay null.
  EXPECT_EQ(setColumns(refund), QStringLiteral("id,ticket_number,total,returned_at,synced"));
  EXPECT_TRUE(sameRow(roundTrip(ReturnsTable(&database()), refund),
                      Return{.id = "r1", .ticketNumber = 1, .saleId = std::nullopt, .returnType = "refund",
                             .total = 250.0, .exchangeProductId = std::nullopt, .exchangeVariantId = std::nullopt,
                             .exchangeProductName = std::nullopt, .returnedAt = storedTime(), .synced = false}));
}

TEST_P(GroupAInserts, CustomersAndDebtsTakeTheColumnDefaults) {
  // The customer type and the discount are not passed and come back as "individual" and 0.0.
  // Points and total spent are passed as 0, so their values in the row say nothing about defaults.
  EXPECT_TRUE(sameRow(roundTrip(CustomersTable(&database()),
                                CustomersCompanion::insert({.id = "c1", .name = "Yacine", .phone = "0550", .points = 0,
                                                            .totalSpent = 0.0, .createdAt = storedTime()})),
                      Customer{.id = "c1", .name = "Yacine", .phone = "0550", .customerType = "individual",
                               .discountPct = 0.0, .points = 0, .totalSpent = 0.0, .createdAt = storedTime()}));

  // The due date is a different instant from createdAt, so a mapping that swapped the two date
  // columns would fail here. The paid amount is not passed and comes back as 0.0.
  EXPECT_TRUE(sameRow(roundTrip(SupplierDebtsTable(&database()),
                                SupplierDebtsCompanion::insert({.id = "sd1", .supplierName = "Grossiste",
                                                                .amount = 900.0, .isPaid = false,
                                                                .dueDate = storedTime(2000000000),
                                                                .createdAt = storedTime()})),
                      SupplierDebt{.id = "sd1", .supplierName = "Grossiste", .amount = 900.0, .paidAmount = 0.0,
                                   .isPaid = false, .dueDate = storedTime(2000000000), .createdAt = storedTime()}));

  EXPECT_TRUE(sameRow(roundTrip(CustomerDebtsTable(&database()),
                                CustomerDebtsCompanion::insert({.id = "cd1", .customerName = "Yacine", .amount = 300.0,
                                                                .isPaid = false, .dueDate = storedTime(2000000000),
                                                                .createdAt = storedTime()})),
                      CustomerDebt{.id = "cd1", .customerName = "Yacine", .amount = 300.0, .paidAmount = 0.0,
                                   .saleReference = std::nullopt, .isPaid = false, .dueDate = storedTime(2000000000),
                                   .createdAt = storedTime()}));
}

TEST_P(GroupAInserts, SyncQueueEntriesStartPendingWithNoFailedAttempt) {
  const auto entry = SyncQueueCompanion::insert(
      {.id = "q1", .action = "sale", .payload = R"({"id":"s1"})", .createdAt = storedTime()});
  // Four arguments give six columns: the constructor itself writes status as "pending" and retries
  // as 0, so the starting state of an entry does not hang on the table's defaults.
  EXPECT_EQ(setColumns(entry), QStringLiteral("id,action,payload,status,retries,created_at"));
  EXPECT_TRUE(sameRow(roundTrip(SyncQueueTable(&database()), entry),
                      SyncQueueData{.id = "q1", .action = "sale", .payload = R"({"id":"s1"})", .status = "pending",
                                    .retries = 0, .createdAt = storedTime()}));
}

// GoogleTest runs TEST_P bodies only once their suite is instantiated. The plain TEST cases below
// use another suite name because TEST and TEST_P cannot share one.
ZIVORA_ON_BOTH_ENGINES(GroupAInserts);

// Columns that the insert constructors set themselves or never set are no arguments of theirs.
#define ZV_HAS_INSERT_ARG(Companion, field)                                 \
  ([]<typename Args>(Args*) { return requires(Args args) { args.field; }; }( \
      static_cast<Companion::InsertArgs*>(nullptr)))
// The one positive check shows that the probe can yield true. Without it, a probe that came out
// false for any field would let the negated checks below pass. An unknown field name also counts
// as no argument, so names must be spelled as in the companion.
static_assert(ZV_HAS_INSERT_ARG(ProductsCompanion, isActiveInPos));
// The upsert test above rests on these four: since insert() cannot set them, a later upsert built
// with insert() cannot overwrite them.
static_assert(!ZV_HAS_INSERT_ARG(ProductsCompanion, purchasePrice));
static_assert(!ZV_HAS_INSERT_ARG(ProductsCompanion, ingredients));
static_assert(!ZV_HAS_INSERT_ARG(ProductsCompanion, acceptsExtras));
static_assert(!ZV_HAS_INSERT_ARG(ProductsCompanion, isCombo));
static_assert(!ZV_HAS_INSERT_ARG(ProductVariantsCompanion, minStockAlert));
static_assert(!ZV_HAS_INSERT_ARG(ProductVariantsCompanion, purchasePrice));
// Unlike the product columns above, synced is written by the constructor, for sales and returns
// alike. Making it an argument would let a caller store a row that starts as synced.
static_assert(!ZV_HAS_INSERT_ARG(SalesCompanion, synced));
static_assert(!ZV_HAS_INSERT_ARG(ReturnsCompanion, synced));
static_assert(!ZV_HAS_INSERT_ARG(ReturnsCompanion, exchangeProductId));
static_assert(!ZV_HAS_INSERT_ARG(ReturnsCompanion, exchangeVariantId));
static_assert(!ZV_HAS_INSERT_ARG(ReturnsCompanion, exchangeProductName));
// A debt made through insert() starts with nothing paid, as the paid amount is left to the column
// default of 0.0.
static_assert(!ZV_HAS_INSERT_ARG(SupplierDebtsCompanion, paidAmount));
static_assert(!ZV_HAS_INSERT_ARG(CustomerDebtsCompanion, paidAmount));
static_assert(!ZV_HAS_INSERT_ARG(SyncQueueCompanion, status));
static_assert(!ZV_HAS_INSERT_ARG(SyncQueueCompanion, retries));

// ---- Text forms and JSON ----

TEST(GroupARecordForms, SaleNamesItsColumnsInTheirOrder) {
  // The time is built in UTC so that its text does not depend on the time zone of the machine. The
  // fields debtDeducted and pointsKeptBack are left out here and appear as 0.0 in both forms.
  const Sale sale{.id = "s1", .reference = "A1B2C3D4", .ticketNumber = 12, .total = 1500.0, .discount = 100.0,
                  .paymentMethod = "cash", .tpeReference = std::nullopt, .amountReceived = 2000.0,
                  .amountChange = 600.0, .soldAt = QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC), .processedBy = "u1",
                  .processedByName = "Amina", .customerId = std::nullopt, .pointsEarned = 15, .pointsRedeemed = 0,
                  .discountFromPoints = 0.0, .synced = false, .cashSessionId = "cs1", .consumptionType = "table",
                  .pagerNumber = std::nullopt, .diningTable = "Terrasse 2"};
  // The comparison is byte for byte, so key order counts. Keys are field names, not column names:
  // diningTable rather than table_name. Whole doubles keep their ".0", times are milliseconds
  // since the epoch, and empty optionals are written as null rather than dropped.
  EXPECT_EQ(sale.toJson().toJson(),
            QByteArray(R"({"id":"s1","reference":"A1B2C3D4","ticketNumber":12,"total":1500.0,"discount":100.0,)"
                       R"("paymentMethod":"cash","tpeReference":null,"amountReceived":2000.0,"amountChange":600.0,)"
                       R"("soldAt":1000,"processedBy":"u1","processedByName":"Amina","customerId":null,)"
                       R"("pointsEarned":15,"pointsRedeemed":0,"discountFromPoints":0.0,"synced":false,)"
                       R"("cashSessionId":"cs1","consumptionType":"table","pagerNumber":null,)"
                       R"("diningTable":"Terrasse 2","debtDeducted":0.0,"pointsKeptBack":0.0})"));
  // The same record in its other form: strings carry no quotes, and the 1000 ms of soldAt read as
  // one second past the epoch, with a Z for UTC.
  EXPECT_EQ(sale.toString(),
            QStringLiteral("Sale(id: s1, reference: A1B2C3D4, ticketNumber: 12, total: 1500.0, discount: 100.0, "
                           "paymentMethod: cash, tpeReference: null, amountReceived: 2000.0, amountChange: 600.0, "
                           "soldAt: 1970-01-01 00:00:01.000Z, processedBy: u1, processedByName: Amina, "
                           "customerId: null, pointsEarned: 15, pointsRedeemed: 0, discountFromPoints: 0.0, "
                           "synced: false, cashSessionId: cs1, consumptionType: table, pagerNumber: null, "
                           "diningTable: Terrasse 2, debtDeducted: 0.0, pointsKeptBack: 0.0)"));
}

TEST(GroupARecordForms, FixedStrings) {
  // No database takes part, so the fields left out show the record's own initial values: null for
  // price, 0 for warehouseStock, false for isCombo.
  const Product product{.id = "p1", .type = "simple", .name = "Thé", .slug = "the", .isActiveInPos = true, .stock = 3};
  EXPECT_EQ(product.toJson().toJson(),
            QByteArray(R"({"id":"p1","parentId":null,"type":"simple","name":"Thé","slug":"the","sku":null,)"
                       R"("price":null,"promoPrice":null,"image":null,"category":null,"description":null,)"
                       R"("isVariable":false,"isActiveInPos":true,"stock":3,"warehouseStock":0,"minStockAlert":0,)"
                       R"("purchasePrice":0.0,"isRentable":false,"rentalNote":null,"subcategoryId":null,)"
                       R"("ingredients":null,"acceptsExtras":false,"isCombo":false})"));

  const DebtPayment payment{.id = "d1", .debtType = "customer", .debtId = "cd1", .amount = 250.0,
                            .description = std::nullopt, .processedBy = "u1", .processedByName = "Amina",
                            .createdAt = QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC), .cashSessionId = std::nullopt};
  EXPECT_EQ(payment.toString(),
            QStringLiteral("DebtPayment(id: d1, debtType: customer, debtId: cd1, amount: 250.0, description: null, "
                           "processedBy: u1, processedByName: Amina, createdAt: 1970-01-01 00:00:01.000Z, "
                           "cashSessionId: null)"));

  // A companion's text tells a set slot, Value(...), from an absent one, Value.absent(). It also
  // lists a rowid slot, which the row records do not print.
  EXPECT_EQ((ShopCategoriesCompanion{.name = "Boissons"}).toString(),
            QStringLiteral("ShopCategoriesCompanion(id: Value.absent(), name: Value(Boissons), "
                           "sortOrder: Value.absent(), rowid: Value.absent())"));
  // Status and retries show as set although the caller gave neither, because insert() fills them
  // in. In the category companion above, which is built by field, sortOrder stays absent.
  EXPECT_EQ(SyncQueueCompanion::insert({.id = "q1", .action = "sale", .payload = "{}",
                                        .createdAt = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)})
                .toString(),
            QStringLiteral("SyncQueueCompanion(id: Value(q1), action: Value(sale), payload: Value({}), "
                           "status: Value(pending), retries: Value(0), createdAt: Value(1970-01-01 00:00:00.000Z), "
                           "rowid: Value.absent())"));
}

}  // namespace
}  // namespace zivora
