// The cash register, template, rental, event order, restaurant floor, combo and raw material
// tables: what inserts leave to the column defaults, the columns each insert constructor requires
// or never sets, copyWith and a few text forms.
#include <gtest/gtest.h>

#include <functional>

#include "core/database/schema/tables/cash_movements_table.h"
#include "core/database/schema/tables/cash_sessions_table.h"
#include "core/database/schema/tables/combo_slot_options_table.h"
#include "core/database/schema/tables/combo_slots_table.h"
#include "core/database/schema/tables/dining_tables_table.h"
#include "core/database/schema/tables/event_order_items_table.h"
#include "core/database/schema/tables/event_order_payments_table.h"
#include "core/database/schema/tables/event_orders_table.h"
#include "core/database/schema/tables/expenses_table.h"
#include "core/database/schema/tables/kitchen_printers_table.h"
#include "core/database/schema/tables/label_templates_table.h"
#include "core/database/schema/tables/material_movements_table.h"
#include "core/database/schema/tables/material_slips_table.h"
#include "core/database/schema/tables/product_extras_table.h"
#include "core/database/schema/tables/product_recipes_table.h"
#include "core/database/schema/tables/raw_materials_table.h"
#include "core/database/schema/tables/receipt_templates_table.h"
#include "core/database/schema/tables/rental_items_table.h"
#include "core/database/schema/tables/rental_payments_table.h"
#include "core/database/schema/tables/rentals_table.h"
#include "core/database/schema/tables/table_tab_items_table.h"
#include "core/database/schema/tables/table_tabs_table.h"
#include "core/database/sqlite_executor.h"
#include "core/database/table_statements.h"
#include "support/engine_fixture.h"

namespace zivora {
namespace {

using testing::EngineTest;

// Whole seconds in local time: what a date-time looks like after a trip through the database.
QDateTime localAt(qint64 secs) { return QDateTime::fromSecsSinceEpoch(secs); }
// One fixed instant shared by the tests, in whole seconds, so that a stored time compares equal to
// the one that was written.
const qint64 kOpened = 1741944600;

// Turns Qt text into std::string, which GoogleTest compares with plain literals and prints
// readably on failure.
std::string text(const QString& value) { return value.toStdString(); }

// Takes the dialect from the same database that runs the statement, so one test body serves both
// engines. It must come before the first insert into the table.
template <typename Table>
void createTable(AppDatabase& db, const Table& table) {
  db.executor().execute(table.createTableSql(db.dialect()));
}

// Adds nothing to the base fixture; it gives the database tests of these tables a suite name of
// their own, which is what gets instantiated for both engines.
class SchemaGroupB : public EngineTest {};

// ---- Columns required on insert, and the insert constructors' arguments --------------------------

template <typename Table>
std::string missingOnInsert(const AppDatabase& db) {
  // Validates a companion with no slot set, so each failure names a column that an insert cannot
  // leave out. The joined names are field names, such as widthMm, in the order the table reports
  // them.
  QStringList fields;
  for (const auto& failure : Table(&db).validateIntegrity(typename Table::CompanionType{}, true)) {
    fields << failure.fieldName;
  }
  return text(fields.join(u','));
}

// Columns that are nullable or have a default must not be reported. The cash session's station is
// missing from its list because the table supplies "Caisse 1". The order of the names counts too,
// as the joined strings are compared whole.
TEST(SchemaGroupBRecords, AnEmptyInsertReportsExactlyTheRequiredColumns) {
  // The tables take a database pointer, but validation needs no table to exist, so an in-memory
  // database with nothing created in it is enough and the test runs once, not per engine.
  const AppDatabase db(std::make_shared<SqliteExecutor>(QStringLiteral(":memory:")));
  const struct {
    // The text is computed while the array is built, so it is held by value; the expected side is
    // a literal and needs no owner.
    std::string actual;
    const char* expected;
  } cases[] = {
      {missingOnInsert<LabelTemplatesTable>(db),
       "id,name,widthMm,heightMm,fontSize,showName,showPrice,showBarcode,showSku,margin,createdAt"},
      {missingOnInsert<ReceiptTemplatesTable>(db), "id,name,widthMm,margin,fields,createdAt"},
      {missingOnInsert<ExpensesTable>(db), "id,label,type,amount,expenseDate,createdAt"},
      {missingOnInsert<CashSessionsTable>(db), "id,number,openedAt,openingFloat"},
      {missingOnInsert<CashMovementsTable>(db), "id,sessionId,type,amount,reason,createdAt"},
      {missingOnInsert<RentalsTable>(db),
       "id,reference,customerName,startDate,dueDate,status,totalPrice,createdAt,updatedAt"},
      {missingOnInsert<RentalItemsTable>(db), "id,rentalId,productName,price"},
      {missingOnInsert<RentalPaymentsTable>(db), "id,rentalId,amount,paidAt"},
      {missingOnInsert<EventOrdersTable>(db), "id,reference,customerName,dueAt,total,createdAt,updatedAt"},
      {missingOnInsert<EventOrderItemsTable>(db), "id,orderId,productName,price"},
      {missingOnInsert<EventOrderPaymentsTable>(db), "id,orderId,amount,paidAt"},
      {missingOnInsert<DiningTablesTable>(db), "id,name"},
      {missingOnInsert<TableTabsTable>(db), "id,openedAt"},
      {missingOnInsert<TableTabItemsTable>(db), "id,tabId,productName,unitPrice,createdAt"},
      {missingOnInsert<ProductExtrasTable>(db), "id,name"},
      {missingOnInsert<KitchenPrintersTable>(db), "id,name,printerName"},
      {missingOnInsert<ComboSlotsTable>(db), "id,comboId,title"},
      {missingOnInsert<ComboSlotOptionsTable>(db), "id,slotId,productId"},
      {missingOnInsert<RawMaterialsTable>(db), "id,name,createdAt"},
      {missingOnInsert<ProductRecipesTable>(db), "id,productId,materialId,quantity"},
      {missingOnInsert<MaterialSlipsTable>(db), "id,reference,type,createdAt"},
      {missingOnInsert<MaterialMovementsTable>(db), "id,materialId,quantity,reason,createdAt"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// A column that an insert constructor never sets (or always fixes) has no argument at all.
#define ZV_INSERT_TAKES(Companion, field) \
  []<typename Args>(Args*) { return requires(Args args) { args.field; }; }(static_cast<Companion::InsertArgs*>(nullptr))
// Checks at compile time, so an argument added by mistake stops the build. The message is put
// together from the names as written, for example "RentalsCompanion.insert takes lateFee".
#define ZV_NO_INSERT_ARGUMENT(Companion, field) \
  static_assert(!ZV_INSERT_TAKES(Companion, field), #Companion ".insert takes " #field)
// Shows that the probe can come out true, without which the negative checks would prove little.
// The deposit is an optional argument: one rental below omits it and gets 0.0, another passes
// 500.0.
static_assert(ZV_INSERT_TAKES(RentalsCompanion, deposit));
// The margin is a required column, as the list above shows, yet callers cannot pass it. The
// constructor therefore has to fill it in, and the stored template comes back with 0.0.
ZV_NO_INSERT_ARGUMENT(ReceiptTemplatesCompanion, margin);
// A session made by insert() is an open one: the closing time, the person and the counted figures
// stay null until a later update sets them.
ZV_NO_INSERT_ARGUMENT(CashSessionsCompanion, closedAt);
ZV_NO_INSERT_ARGUMENT(CashSessionsCompanion, closedBy);
ZV_NO_INSERT_ARGUMENT(CashSessionsCompanion, expectedCash);
ZV_NO_INSERT_ARGUMENT(CashSessionsCompanion, countedCash);
ZV_NO_INSERT_ARGUMENT(CashSessionsCompanion, difference);
ZV_NO_INSERT_ARGUMENT(CashSessionsCompanion, keptForNext);
// A new rental has no return time, and its kept deposit and late fee begin at the column default
// of 0.0. Its status, by contrast, is a required argument.
ZV_NO_INSERT_ARGUMENT(RentalsCompanion, returnedAt);
ZV_NO_INSERT_ARGUMENT(RentalsCompanion, depositKept);
ZV_NO_INSERT_ARGUMENT(RentalsCompanion, lateFee);
// An event order starts as "pending" through the column default, unlike a rental, whose caller
// chooses the status.
ZV_NO_INSERT_ARGUMENT(EventOrdersCompanion, status);
ZV_NO_INSERT_ARGUMENT(EventOrdersCompanion, deliveredAt);
ZV_NO_INSERT_ARGUMENT(DiningTablesCompanion, isActive);
// A tab starts as "open" with no sale and no closing time. The constructor leaves the status
// absent, so the value comes from the table.
ZV_NO_INSERT_ARGUMENT(TableTabsCompanion, status);
ZV_NO_INSERT_ARGUMENT(TableTabsCompanion, saleId);
ZV_NO_INSERT_ARGUMENT(TableTabsCompanion, closedAt);
ZV_NO_INSERT_ARGUMENT(ProductExtrasCompanion, isActive);
// The stock of a new material is not open to the caller and starts at 0.0; the material starts
// active.
ZV_NO_INSERT_ARGUMENT(RawMaterialsCompanion, stock);
ZV_NO_INSERT_ARGUMENT(RawMaterialsCompanion, isActive);

// True when the companion has a member called insert. Because the name depends on the template
// parameter, a missing member makes the expression false instead of breaking the build.
template <typename Companion>
constexpr bool kHasInsert = requires { Companion::insert; };
static_assert(kHasInsert<RentalsCompanion>);
// These four have no insert constructor, so the cases below fill them field by field. Nothing at
// compile time then asks for the required columns; the validation lists above name them.
static_assert(!kHasInsert<TableTabItemsCompanion> && !kHasInsert<KitchenPrintersCompanion> &&
              !kHasInsert<ComboSlotsCompanion> && !kHasInsert<ComboSlotOptionsCompanion>);

// ---- What an insert leaves to the column defaults ----------------------------------------------

struct StoredCase {
  // The label put in the trace, so that a failure tells which table it belongs to.
  const char* table;
  // Hides the table type behind one signature, which lets cases for different tables sit in a
  // single array.
  std::function<void(AppDatabase&)> check;
};

// Creates the table, inserts `written`, and expects the one stored row to read back as `expected`.
template <typename Table>
StoredCase storedAs(const char* name, typename Table::CompanionType written, typename Table::RowType expected) {
  // The record and the expected row are captured by copy because the check runs after storedAs has
  // returned and its parameters are gone.
  return {name, [written, expected](AppDatabase& db) {
            const Table table(&db);
            createTable(db, table);
            sql::insert(db, table, written);
            const auto rows = sql::select(db, table);
            // Stops before front() is called on an empty result. ASSERT_EQ returns from this
            // lambda alone, so the loop still goes on to the other tables, and it needs the lambda
            // to return void.
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_TRUE(rows.front() == expected) << text(rows.front().toString()) << "\nexpected\n"
                                                  << text(expected.toString());
          }};
}

// Fields left out of the expected rows are NULL.
TEST_P(SchemaGroupB, InsertsWithOnlyTheRequiredColumnsStoreTheDefaults) {
  const QDateTime at = localAt(kOpened);
  // Each case has a table to itself, so one row is expected in each. Some defaults are not zero: a
  // rental item has quantity 1, a dining table 4 seats, a material the unit "kg" and a kitchen
  // printer the category list "[]". Ids such as the combo "p" name rows that this test never
  // inserts.
  const StoredCase cases[] = {
      storedAs<ReceiptTemplatesTable>(
          "receipt_templates", ReceiptTemplatesCompanion::insert({.id = "rt", .name = "58 mm", .widthMm = 58.0,
                                                                  .fields = "{}", .createdAt = at}),
          ReceiptTemplate{.id = "rt", .name = "58 mm", .widthMm = 58.0, .margin = 0.0, .fields = "{}", .createdAt = at}),
      storedAs<CashSessionsTable>(
          "cash_sessions", CashSessionsCompanion::insert({.id = "s", .number = 1, .openedAt = at, .openingFloat = 500.0}),
          CashSession{.id = "s", .number = 1, .station = "Caisse 1", .openedAt = at, .openingFloat = 500.0}),
      storedAs<RentalsTable>("rentals",
                             RentalsCompanion::insert({.id = "r", .reference = "L-0001", .customerName = "Karim",
                                                       .startDate = at, .dueDate = at.addDays(2), .status = "reserved",
                                                       .totalPrice = 3000.0, .createdAt = at, .updatedAt = at}),
                             Rental{.id = "r", .reference = "L-0001", .customerName = "Karim", .startDate = at,
                                    .dueDate = at.addDays(2), .status = "reserved", .totalPrice = 3000.0, .deposit = 0.0,
                                    .depositStatus = "none", .depositKept = 0.0, .lateFee = 0.0, .createdAt = at,
                                    .updatedAt = at}),
      storedAs<RentalItemsTable>(
          "rental_items", RentalItemsCompanion::insert({.id = "ri", .rentalId = "r", .productName = "Tente", .price = 800.0}),
          RentalItem{.id = "ri", .rentalId = "r", .productName = "Tente", .quantity = 1, .price = 800.0}),
      storedAs<RentalPaymentsTable>(
          "rental_payments", RentalPaymentsCompanion::insert({.id = "rp", .rentalId = "r", .amount = 1000.0, .paidAt = at}),
          RentalPayment{.id = "rp", .rentalId = "r", .amount = 1000.0, .method = "cash", .paidAt = at}),
      storedAs<EventOrdersTable>(
          "event_orders",
          EventOrdersCompanion::insert({.id = "o", .reference = "C-0001", .customerName = "Amina", .dueAt = at.addDays(7),
                                        .total = 12000.0, .createdAt = at, .updatedAt = at}),
          EventOrder{.id = "o", .reference = "C-0001", .customerName = "Amina", .dueAt = at.addDays(7), .delivery = false,
                     .status = "pending", .total = 12000.0, .createdAt = at, .updatedAt = at}),
      storedAs<EventOrderItemsTable>(
          "event_order_items",
          EventOrderItemsCompanion::insert({.id = "oi", .orderId = "o", .productName = "Pièce montée", .price = 9000.0}),
          EventOrderItem{.id = "oi", .orderId = "o", .productName = "Pièce montée", .quantity = 1.0, .price = 9000.0}),
      storedAs<EventOrderPaymentsTable>(
          "event_order_payments",
          EventOrderPaymentsCompanion::insert({.id = "op", .orderId = "o", .amount = 4000.0, .paidAt = at}),
          EventOrderPayment{.id = "op", .orderId = "o", .amount = 4000.0, .method = "cash", .paidAt = at}),
      storedAs<DiningTablesTable>("dining_tables", DiningTablesCompanion::insert({.id = "d", .name = "T4"}),
                                  DiningTable{.id = "d", .name = "T4", .seats = 4, .sortOrder = 0, .isActive = true}),
      storedAs<TableTabsTable>("table_tabs", TableTabsCompanion::insert({.id = "t", .openedAt = at}),
                               TableTab{.id = "t", .consumptionType = "table", .covers = 0, .status = "open", .openedAt = at}),
      storedAs<TableTabItemsTable>(
          "table_tab_items",
          TableTabItemsCompanion{.id = "ti", .tabId = "t", .productName = "Thé", .unitPrice = 150.0, .createdAt = at},
          TableTabItem{.id = "ti", .tabId = "t", .productName = "Thé", .quantity = 1, .unitPrice = 150.0,
                       .sentToKitchen = false, .createdAt = at}),
      storedAs<ProductExtrasTable>("product_extras", ProductExtrasCompanion::insert({.id = "e", .name = "Fromage"}),
                                   ProductExtra{.id = "e", .name = "Fromage", .price = 0.0, .isActive = true}),
      storedAs<KitchenPrintersTable>(
          "kitchen_printers", KitchenPrintersCompanion{.id = "k", .name = "Bar", .printerName = "EPSON TM-T20"},
          KitchenPrinter{.id = "k", .name = "Bar", .printerName = "EPSON TM-T20", .categoryIds = "[]"}),
      storedAs<ComboSlotsTable>("combo_slots", ComboSlotsCompanion{.id = "cs", .comboId = "p", .title = "Boisson"},
                                ComboSlot{.id = "cs", .comboId = "p", .title = "Boisson", .sortOrder = 0}),
      storedAs<ComboSlotOptionsTable>(
          "combo_slot_options", ComboSlotOptionsCompanion{.id = "co", .slotId = "cs", .productId = "p2"},
          ComboSlotOption{.id = "co", .slotId = "cs", .productId = "p2", .extraPrice = 0.0}),
      storedAs<RawMaterialsTable>(
          "raw_materials", RawMaterialsCompanion::insert({.id = "m", .name = "Farine", .createdAt = at}),
          RawMaterial{.id = "m", .name = "Farine", .unit = "kg", .unitCost = 0.0, .stock = 0.0, .alertThreshold = 0.0,
                      .isActive = true, .createdAt = at}),
  };
  for (const StoredCase& c : cases) {
    // The trace lasts for one pass of the loop, so a failure inside the check is reported with its
    // own table's name.
    SCOPED_TRACE(c.table);
    c.check(database());
  }
}

// ---- copyWith --------------------------------------------------------------------------------

template <typename Companion>
std::string textOf(const Companion& companion) {
  // Companions are compared by their text, which shows each slot and keeps an absent one apart
  // from one set to null.
  return text(companion.toString());
}

// The slots given to copyWith win and the others keep their state, whether set or absent. Time is
// one hour apart between before and now, so a copy that kept the old updatedAt would show.
TEST(SchemaGroupBRecords, CopyWithReplacesOnlyTheGivenSlots) {
  const QDateTime before = localAt(kOpened);
  const QDateTime now = before.addSecs(3600);
  EXPECT_EQ(textOf(RentalsCompanion{}.copyWith({.updatedAt = now})), textOf(RentalsCompanion{.updatedAt = now}));
  // Both sides have updatedAt here: before is replaced by now, and "cancelled" is carried over
  // from the original.
  EXPECT_EQ(textOf(RentalsCompanion{.status = "cancelled", .updatedAt = before}.copyWith({.updatedAt = now})),
            textOf(RentalsCompanion{.status = "cancelled", .updatedAt = now}));
  EXPECT_EQ(textOf(EventOrdersCompanion{}.copyWith({.updatedAt = now})), textOf(EventOrdersCompanion{.updatedAt = now}));
  EXPECT_EQ(textOf(EventOrdersCompanion{.status = "delivered", .deliveredAt = now}.copyWith({.updatedAt = now})),
            textOf(EventOrdersCompanion{.status = "delivered", .updatedAt = now, .deliveredAt = now}));
}

// The updates stamped through copyWith change the slots they set and nothing else.
TEST_P(SchemaGroupB, UpdatesStampedThroughCopyWithChangeOnlyTheirSlots) {
  const QDateTime at = localAt(kOpened);
  const QDateTime now = at.addSecs(3600);

  // The rental gets a deposit of 500.0 marked "held", values that differ from the defaults, so an
  // update that reset them would be noticed.
  const RentalsTable rentals(&database());
  createTable(database(), rentals);
  sql::insert(database(), rentals,
              RentalsCompanion::insert({.id = "r", .reference = "L-0001", .customerName = "Karim", .startDate = at,
                                        .dueDate = at.addDays(2), .status = "ongoing", .totalPrice = 3000.0, .deposit = 500.0,
                                        .depositStatus = "held", .createdAt = at, .updatedAt = at}));
  // The stored row is the baseline, so it already holds what the table's defaults added. Applying
  // the expected change to this copy and comparing whole rows catches a change in any other
  // column.
  Rental rental = sql::select(database(), rentals).at(0);
  // The update returns the number of rows it changed, one here. Its condition is passed without
  // the word WHERE.
  EXPECT_EQ(sql::update(database(), rentals, RentalsCompanion{}.copyWith({.updatedAt = now}), "id = ?", {"r"}), 1);
  rental.updatedAt = now;
  EXPECT_TRUE(sql::select(database(), rentals).at(0) == rental);

  const EventOrdersTable orders(&database());
  createTable(database(), orders);
  sql::insert(database(), orders,
              EventOrdersCompanion::insert({.id = "o", .reference = "C-0001", .customerName = "Amina",
                                            .dueAt = at.addDays(7), .delivery = true, .total = 12000.0,
                                            .createdAt = at, .updatedAt = at}));
  EventOrder order = sql::select(database(), orders).at(0);
  // Here the stamp is added to a companion that already has slots set, so three columns must
  // change together: status, deliveredAt and updatedAt.
  EXPECT_EQ(sql::update(database(), orders,
                        EventOrdersCompanion{.status = "delivered", .deliveredAt = now}.copyWith({.updatedAt = now}),
                        "id = ?", {"o"}),
            1);
  // The local copy gets the same three changes; delivery and the total must still match what was
  // inserted.
  order.status = "delivered";
  order.updatedAt = now;
  order.deliveredAt = now;
  EXPECT_TRUE(sql::select(database(), orders).at(0) == order);
}

// ---- Text forms ------------------------------------------------------------------------------

TEST(SchemaGroupBRecords, TextFormsAndJson) {
  // Built in UTC so that the text ends in Z and reads the same in any time zone: 1000 ms is one
  // second past the epoch.
  const QDateTime second = QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC);
  EXPECT_EQ(text(CashMovement{.id = "m1", .sessionId = "s1", .type = "out", .amount = 150.0, .reason = "Sortie",
                              .createdAt = second, .createdBy = std::nullopt}
                     .toString()),
            "CashMovement(id: m1, sessionId: s1, type: out, amount: 150.0, reason: Sortie, "
            "createdAt: 1970-01-01 00:00:01.000Z, createdBy: null)");

  // Empty braces leave an optional without a value, which both forms below print as null.
  const TableTab tab{.id = "t1", .tableId = "d1", .diningTable = "T4", .consumptionType = "table", .pagerNumber = {},
                     .covers = 0, .status = "open", .saleId = {}, .openedBy = "Amina", .openedAt = second, .closedAt = {}};
  EXPECT_EQ(text(tab.toString()),
            "TableTab(id: t1, tableId: d1, diningTable: T4, consumptionType: table, pagerNumber: null, covers: 0, "
            "status: open, saleId: null, openedBy: Amina, openedAt: 1970-01-01 00:00:01.000Z, closedAt: null)");
  // The opening time is the number 1000 here but a full date in the text form. The keys keep the
  // record's order, and covers stays a number without quotes.
  EXPECT_EQ(tab.toJson().toJson().toStdString(),
            R"({"id":"t1","tableId":"d1","diningTable":"T4","consumptionType":"table","pagerNumber":null,"covers":0,)"
            R"("status":"open","saleId":null,"openedBy":"Amina","openedAt":1000,"closedAt":null})");

  // Passing std::nullopt is not the same as leaving the argument out. The dining table becomes a
  // present slot holding null, while the table id, which is not passed, stays absent.
  const auto newTab = TableTabsCompanion::insert({.id = "t2", .diningTable = std::nullopt, .openedAt = second});
  EXPECT_EQ(text(newTab.toString()),
            "TableTabsCompanion(id: Value(t2), tableId: Value.absent(), diningTable: Value(null), "
            "consumptionType: Value.absent(), pagerNumber: Value.absent(), covers: Value.absent(), status: Value.absent(), "
            "saleId: Value.absent(), openedBy: Value.absent(), openedAt: Value(1970-01-01 00:00:01.000Z), "
            "closedAt: Value.absent(), rowid: Value.absent())");
  // The column map follows the same rule: the null dining table is listed, under its SQL name
  // table_name, so the insert writes NULL explicitly. Absent slots such as covers and status are
  // not listed and fall to the column defaults.
  const ColumnMap map = newTab.columnMap();
  QStringList columns;
  for (const auto& entry : map.entries()) columns << entry.name();
  EXPECT_EQ(text(columns.join(u',')), "id,table_name,opened_at");
}

// Needed for the TEST_P cases of SchemaGroupB to run at all. The SchemaGroupBRecords tests are
// plain ones and run once, without the fixture.
ZIVORA_ON_BOTH_ENGINES(SchemaGroupB);

}  // namespace
}  // namespace zivora
