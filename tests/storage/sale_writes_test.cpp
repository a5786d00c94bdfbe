// Storing sales and returns on both engines: rows, stock, loyalty points, customer totals, debt,
// table bill, raw materials by recipe, queue entries, all or nothing, and a commit whose outcome
// is unknown.
#include <gtest/gtest.h>

#include "core/database/atomic_writes.h"
#include "core/database/commit_outcome_unknown.h"
#include "core/database/new_return.h"
#include "core/database/sale_refused.h"
#include "core/database/stored_forms.h"
#include "core/database/sync_payloads.h"
#include "core/database/table_statements.h"
#include "core/database/tab_not_open.h"
#include "core/database/executor_factory.h"
#include "support/commit_fault_executor.h"
#include "support/statement_log.h"
#include "support/sale_writes_support.h"
#include "support/log_capture.h"
#include "support/printers.h"

namespace zivora {
namespace {

using test::cashSale;
using test::line;
using test::takingBack;

// Adds raw materials and recipe lines to the shared write fixture. The helpers insert rows
// straight into the database rather than through the service, so a test chooses the starting
// counts itself and what it finds changed afterwards comes from the service call under test. The
// readers go to the tables with SQL for the same reason: they show what was stored, not what the
// service reports.
class SaleWritesTest : public test::WritesTest {
 protected:
  // The stock is set on the companion after insert() has taken the id, the name and the creation
  // time.
  void addMaterial(const QString& id, double stock) {
    RawMaterialsCompanion material = RawMaterialsCompanion::insert(
        {.id = id, .name = QStringLiteral("Matière ") + id, .createdAt = QDateTime::currentDateTime()});
    material.stock = stock;
    sql::insert(database(), database().rawMaterials(), material);
  }
  // The line's id is the product's id followed by the material's, so a test can give a product one
  // line per material without inventing ids. A variant's id may stand in productId: that is how a
  // variant gets a recipe of its own.
  void addRecipeLine(const QString& productId, const QString& materialId, double quantity) {
    sql::insert(
        database(), database().productRecipes(),
        ProductRecipesCompanion::insert(
            {.id = productId + materialId, .productId = productId, .materialId = materialId, .quantity = quantity}));
  }
  // The result is dereferenced without a check, here and in the two readers below, so the row
  // asked for has to exist. Add the material or the customer before reading it.
  double materialStock(const QString& id) {
    return *real(QStringLiteral("SELECT stock FROM raw_materials WHERE id = ?"), {id});
  }
  qint64 pointsOf(const QString& customerId) {
    return *integer(QStringLiteral("SELECT points FROM customers WHERE id = ?"), {customerId});
  }
  double totalSpentOf(const QString& customerId) {
    return *real(QStringLiteral("SELECT total_spent FROM customers WHERE id = ?"), {customerId});
  }
};

// A variant is counted in two places, its product_variants row and the row found under its own id
// by stockOf, and a sale has to lower both by the same amount. The parent's count follows only
// when the parent is marked variable.
TEST_P(SaleWritesTest, SoldGoodsLowerTheProductTheVariantsTwoRowsAndAVariableParent) {
  for (const bool parentIsVariable : {true, false}) {
    SCOPED_TRACE(parentIsVariable ? "variable parent" : "parent not variable");
    // Both rounds write to the same database, so the suffix keeps their products, variants and
    // sales apart.
    const QString suffix = parentIsVariable ? QStringLiteral("a") : QStringLiteral("b");
    const QString parent = QStringLiteral("p") + suffix;
    const QString variant = QStringLiteral("v") + suffix;
    addProduct(parent, 10, 0, parentIsVariable);
    addVariant(parent, variant, 6);

    service().saveSale(cashSale(QStringLiteral("sale-") + suffix, {line(parent, 2, variant)}));

    // The helpers start the warehouse count 50 above the stock. The variant goes from 6 and 56 to
    // 4 and 54 when 2 are sold, in both of its rows.
    EXPECT_EQ(variantStockOf(variant), 4);
    EXPECT_EQ(integer(QStringLiteral("SELECT warehouse_stock FROM product_variants WHERE id = ?"), {variant}), 54);
    EXPECT_EQ(stockOf(variant), 4);
    EXPECT_EQ(warehouseStockOf(variant), 54);
    // A variable parent drops with its variant, from 10 and 60 to 8 and 58. The other parent keeps
    // 10 and 60.
    EXPECT_EQ(stockOf(parent), parentIsVariable ? 8 : 10);
    EXPECT_EQ(warehouseStockOf(parent), parentIsVariable ? 58 : 60);
  }

  // One in stock and three sold gives 1 - 3 = -2. The warehouse count goes from 51 to 48, so both
  // counts move together even below zero.
  addProduct(QStringLiteral("simple"), 1);
  service().saveSale(cashSale(QStringLiteral("sale-c"), {line(QStringLiteral("simple"), 3)}));
  EXPECT_EQ(stockOf(QStringLiteral("simple")), -2) << "nothing stops a sale for lack of stock";
  EXPECT_EQ(warehouseStockOf(QStringLiteral("simple")), 48);
  EXPECT_EQ(count(QStringLiteral("stock_movements")), 0) << "sales show in the counts only";
}

// Goods taken back at the till appear twice in one call: as a negative line of the new sale and as
// a return naming the earlier sale. The test checks that the two descriptions are stored side by
// side without moving the stock twice.
TEST_P(SaleWritesTest, ACartWithGoodsTakenBackStoresTheSaleAndItsReturnTogether) {
  addProduct(QStringLiteral("p1"), 10);
  addProduct(QStringLiteral("p2"), 10);
  // The test adds no cash_sessions row for this id, and the sale still goes through. A session
  // that is stored as closed is what gets a write refused, as a later test shows.
  service().setActiveCashSessionId(QStringLiteral("session-7"));
  // The earlier sale the goods came from.
  sql::insert(database(), database().saleItems(),
              SaleItemsCompanion::insert({.id = QStringLiteral("s0-1"),
                                          .saleId = QStringLiteral("s0"),
                                          .productId = QStringLiteral("p2"),
                                          .productName = QStringLiteral("p2"),
                                          .quantity = 2,
                                          .unitPrice = 100.0,
                                          .subtotal = 200.0}));
  // One p1 sold and two p2 taken back at 100 each make a net total of 100 - 200 = -100, the total
  // expected in the queue entry below.
  const NewSale sale = cashSale(QStringLiteral("s1"), {line(QStringLiteral("p1"), 1), line(QStringLiteral("p2"), -2)});
  const ReturnItemData returned{.id = QStringLiteral("ri1"),
                                .productId = QStringLiteral("p2"),
                                .productName = QStringLiteral("p2"),
                                .quantity = 2,
                                .unitPrice = 100.0,
                                .subtotal = 200.0};
  // The return names s0, where the goods were bought, and not s1, the sale it is stored with. Two
  // were sold there and two come back, so nothing exceeds what was bought.
  const NewReturn saleReturn{
      .returnId = QStringLiteral("r1"),
      .ticketNumber = 3,
      .saleId = QStringLiteral("s0"),
      .items = {returned},
      .stockRecords = {{.productId = QStringLiteral("p2"), .quantity = 2, .type = QStringLiteral("return")}},
      .total = 200.0,
      .userId = QStringLiteral("u1"),
      .userName = QStringLiteral("Samia"),
      .payload = SyncPayloads::saleReturn(QStringLiteral("r1"), {returned}, 200.0)};
  service().saveSale(sale, {saleReturn});

  EXPECT_EQ(integer(QStringLiteral("SELECT quantity FROM sale_items WHERE product_id = 'p1'")), 1);
  EXPECT_EQ(integer(QStringLiteral("SELECT quantity FROM sale_items WHERE sale_id = 's1' AND product_id = 'p2'")), -2);
  // The subtotal keeps the sign of the quantity: -2 at 100 is -200. The return's own line further
  // down holds the same goods as a positive 2.
  EXPECT_EQ(real(QStringLiteral("SELECT subtotal FROM sale_items WHERE sale_id = 's1' AND product_id = 'p2'")), -200.0);
  EXPECT_EQ(stockOf(QStringLiteral("p1")), 9);
  // The count is 10 + 2 = 12 and not 14: the negative line moves the stock, and the return stored
  // with it must not add the goods again.
  EXPECT_EQ(stockOf(QStringLiteral("p2")), 12) << "goods taken back return to stock through the sale";

  const auto stored = sql::selectOne(database(), database().returns(), QStringLiteral("WHERE id = 'r1'"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->ticketNumber, 3);
  EXPECT_EQ(stored->saleId, QStringLiteral("s0"));
  EXPECT_EQ(stored->returnType, QStringLiteral("refund"));
  EXPECT_EQ(stored->total, 200.0);
  EXPECT_EQ(stored->reason, QStringLiteral("Retour depuis caisse"));
  // The service takes the time of the return itself, so the test can only ask for a value close to
  // now. Five seconds leave room for a slow run.
  EXPECT_LE(std::abs(stored->returnedAt.secsTo(QDateTime::currentDateTime())), 5);
  EXPECT_EQ(stored->processedBy, QStringLiteral("u1"));
  EXPECT_EQ(stored->processedByName, QStringLiteral("Samia"));
  EXPECT_EQ(stored->customerId, std::nullopt);
  EXPECT_FALSE(stored->synced);
  // NewReturn is given no session here. The id comes from setActiveCashSessionId, which has to be
  // called before the write.
  EXPECT_EQ(stored->cashSessionId, QStringLiteral("session-7"));
  EXPECT_EQ(stored->exchangeProductId, std::nullopt);
  EXPECT_EQ(integer(QStringLiteral("SELECT quantity FROM return_items WHERE return_id = 'r1'")), 2);
  EXPECT_EQ(count(QStringLiteral("return_items")), 1);
  EXPECT_EQ(text(QStringLiteral("SELECT type FROM stock_movements WHERE product_id = 'p2' AND quantity = 2")),
            QStringLiteral("return"));
  // The single movement comes from the return's stockRecords. The two lines of the sale add none,
  // not even the negative one.
  EXPECT_EQ(count(QStringLiteral("stock_movements")), 1);

  // The payload is compared as text, so the order of its keys and the form of its numbers count
  // too. The line taken back is left out of the items, while the total stays net of it: -100.0
  // with only p1 listed.
  EXPECT_EQ(text(QStringLiteral("SELECT payload FROM sync_queue WHERE action = 'sale'")),
            QStringLiteral("{\"ref\":\"s1\",\"items\":[{\"product_id\":\"p1\",\"variant_id\":null,\"quantity\":1}],"
                           "\"total\":-100.0,\"discount\":0.0,\"customer_id\":null,\"points_earned\":0}"));
  EXPECT_EQ(text(QStringLiteral("SELECT payload FROM sync_queue WHERE action = 'return'")),
            QString::fromUtf8(saleReturn.payload.toJson()));
  // One entry for the sale and one for the return, so each can be sent and marked on its own.
  EXPECT_EQ(count(QStringLiteral("sync_queue")), 2);
}

// Fills in every optional part of a sale at once, then reads each column back, so that a value
// dropped or written to the wrong column shows. The product sold is never added: the line must be
// stored all the same.
TEST_P(SaleWritesTest, TheSaleRowsHoldWhatTheTillGaveAndCloseTheTablesBill) {
  addCustomer(QStringLiteral("c1"), 0, 1000.0);
  sql::insert(database(), database().tableTabs(),
              TableTabsCompanion::insert({.id = QStringLiteral("tab-4"), .openedAt = QDateTime::currentDateTime()}));
  service().setActiveCashSessionId(QStringLiteral("session-2"));
  NewSale sale = cashSale(QStringLiteral("s1"), {line(QStringLiteral("gone"), 2)}, QStringLiteral("c1"));
  sale.ticketNumber = 17;
  sale.paymentMethod = QStringLiteral("debt");
  sale.tabId = QStringLiteral("tab-4");
  sale.discount = 20.0;
  sale.consumptionType = QStringLiteral("table");
  sale.tableName = QStringLiteral("Table 4");
  sale.pagerNumber = QStringLiteral("12");
  sale.userId = QStringLiteral("u1");
  sale.userName = QStringLiteral("Samia");
  sale.tpeReference = QStringLiteral("TPE-1");
  sale.discountFromPoints = 5.0;
  // Kept in a variable because the stored due date is compared with this very value, unlike the
  // times the service takes from the clock.
  const QDateTime due = QDateTime::currentDateTime().addDays(30);
  sale.debt = CustomerDebtsCompanion::insert({.id = QStringLiteral("d1"),
                                              .customerId = QStringLiteral("c1"),
                                              .customerName = QStringLiteral("Client c1"),
                                              .amount = 180.0,
                                              .description = QStringLiteral("Ticket 05030017"),
                                              .saleReference = QStringLiteral("ABCDEFGH"),
                                              .isPaid = false,
                                              .dueDate = due,
                                              .createdAt = QDateTime::currentDateTime()});
  service().saveSale(sale);

  const auto stored = sql::selectOne(database(), database().sales(), QStringLiteral("WHERE id = 's1'"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->reference, QStringLiteral("ABCDEFGH"));
  EXPECT_EQ(stored->ticketNumber, 17);
  // The total is stored as it was given. Two at 100 make 200, and neither the discount of 20 nor
  // the 5 from points is taken off again by the write.
  EXPECT_EQ(stored->total, 200.0);
  EXPECT_EQ(stored->discount, 20.0);
  EXPECT_EQ(stored->paymentMethod, QStringLiteral("debt"));
  EXPECT_EQ(stored->tpeReference, QStringLiteral("TPE-1"));
  EXPECT_EQ(stored->amountReceived, 200.0);
  EXPECT_EQ(stored->amountChange, 0.0);
  EXPECT_LE(std::abs(stored->soldAt.secsTo(QDateTime::currentDateTime())), 5);
  EXPECT_EQ(stored->processedBy, QStringLiteral("u1"));
  EXPECT_EQ(stored->processedByName, QStringLiteral("Samia"));
  EXPECT_EQ(stored->customerId, QStringLiteral("c1"));
  EXPECT_EQ(stored->discountFromPoints, 5.0);
  EXPECT_FALSE(stored->synced);
  EXPECT_EQ(stored->cashSessionId, QStringLiteral("session-2"));
  EXPECT_EQ(stored->consumptionType, QStringLiteral("table"));
  EXPECT_EQ(stored->pagerNumber, QStringLiteral("12"));
  // The sale's tableName is stored in the diningTable column. It is a label for the sale and is
  // independent of tabId, which picks the bill to close.
  EXPECT_EQ(stored->diningTable, QStringLiteral("Table 4"));
  EXPECT_EQ(text(QStringLiteral("SELECT product_name FROM sale_items WHERE sale_id = 's1'")), QStringLiteral("gone"))
      << "a product that does not exist is not a failure";

  // The customer had spent 1000 and the sale adds its full total of 200, although it is paid as
  // debt and the debt itself is 180.
  EXPECT_EQ(totalSpentOf(QStringLiteral("c1")), 1200.0);
  EXPECT_EQ(text(QStringLiteral("SELECT description FROM customer_debts WHERE id = 'd1'")),
            QStringLiteral("Ticket 05030017"));
  // The column is read as a raw integer and compared in the stored form, which checks how the date
  // is written and not only that it can be read back.
  EXPECT_EQ(integer(QStringLiteral("SELECT due_date FROM customer_debts WHERE id = 'd1'")), storedSeconds(due));

  const auto tab = sql::selectOne(database(), database().tableTabs(), QStringLiteral("WHERE id = 'tab-4'"));
  ASSERT_TRUE(tab);
  // Paying closes the bill in three columns: its status, the sale that paid it and the closing
  // time. The sale id is what later ties the bill to its payment.
  EXPECT_EQ(tab->status, QStringLiteral("paid"));
  EXPECT_EQ(tab->saleId, QStringLiteral("s1"));
  ASSERT_TRUE(tab->closedAt);
  EXPECT_LE(std::abs(tab->closedAt->secsTo(QDateTime::currentDateTime())), 5);
}

// A customer's points before, the sale's points and customer, and the points after (none: the
// sale fails and nothing is stored).
struct PointsCase {
  const char* name;
  qint64 redeemed;
  qint64 earned;
  // When false, the customer row still exists but the sale does not name it, so the case can show
  // that the row is left alone.
  bool withCustomer;
  std::optional<qint64> after;
};

// Each case starts from 120 points and 50 spent. The points redeemed are held against the stored
// balance, and a sale asking for more is refused as a whole rather than cut down to what is left.
TEST_P(SaleWritesTest, PointsAreReadInsideTheLockedBlockAndCannotBeOverspent) {
  // With 120 points, redeeming 100 and earning 10 leaves 120 - 100 + 10 = 30. Redeeming exactly
  // 120 is allowed and leaves 0, while 150 is refused.
  const PointsCase cases[] = {
      {"redeeming 100 of 120 and earning 10", 100, 10, true, 30},
      {"earning 10", 0, 10, true, 130},
      {"redeeming all 120", 120, 0, true, 0},
      {"redeeming 150 of 120", 150, 0, true, std::nullopt},
      {"no customer", 150, 10, false, 120},
  };
  int round = 0;
  for (const PointsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new customer for each case, c1 to c5, so that no case starts from the balance another one
    // left.
    const QString customer = QStringLiteral("c%1").arg(++round);
    addCustomer(customer, 120, 50.0);
    // A line without a product still counts towards the total: three at 100 make 300.
    NewSale sale = cashSale(customer + QStringLiteral("-sale"), {line(std::nullopt, 3)},
                            c.withCustomer ? std::optional<QString>(customer) : std::nullopt);
    sale.pointsRedeemed = c.redeemed;
    sale.pointsEarned = c.earned;
    if (c.after) {
      service().saveSale(sale);
      EXPECT_EQ(pointsOf(customer), *c.after);
      // The sale's own row keeps the points it was given even without a customer: that case stores
      // 150 redeemed while the balance stays at 120.
      EXPECT_EQ(integer(QStringLiteral("SELECT points_redeemed FROM sales WHERE id = ?"), {sale.saleId}), c.redeemed);
      EXPECT_EQ(integer(QStringLiteral("SELECT points_earned FROM sales WHERE id = ?"), {sale.saleId}), c.earned);
      // 50 spent before plus the sale's 300 is 350. Without a customer on the sale the total spent
      // does not move.
      EXPECT_EQ(totalSpentOf(customer), c.withCustomer ? 350.0 : 50.0);
    } else {
      // The call must throw, so reaching the line after it is the failure. The reason is checked
      // as well, because a closed session or an excessive return raises the same type.
      try {
        service().saveSale(sale);
        ADD_FAILURE() << "two tills could spend the same points";
      } catch (const SaleRefused& refusal) {
        EXPECT_EQ(refusal.reason(), SaleRefused::Reason::PointsSpent);
      }
      EXPECT_EQ(pointsOf(customer), 120);
      EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(*) FROM sales WHERE id = ?"), {sale.saleId}), 0);
    }
  }

  // A sale of total 0 leaves the total spent alone; points of a customer that does not exist
  // change nothing.
  addCustomer(QStringLiteral("z"), 5, 50.0);
  service().saveSale(cashSale(QStringLiteral("nothing to pay"), {}, QStringLiteral("z")));
  EXPECT_EQ(totalSpentOf(QStringLiteral("z")), 50.0);
  // There is no expectation on these two calls: an exception from either would fail the test, and
  // that is the check.
  service().redeemCustomerPoints(QStringLiteral("nobody"), 10);
  service().addCustomerPoints(QStringLiteral("nobody"), 10);
}

// A menu is sold as its own line, and the products chosen in it are lowered besides.
TEST_P(SaleWritesTest, AComboLowersItsChosenProductsBesidesItsOwnLine) {
  addProduct(QStringLiteral("menu"), 20);
  addProduct(QStringLiteral("boisson"), 20);
  NewSale sale = cashSale(QStringLiteral("s1"), {line(QStringLiteral("menu"), 2)});
  // The quantity of a choice is the total for the sale, not per menu: two menus with a choice of 2
  // take the drink from 20 to 18, not to 16.
  sale.menuChoices = {{.productId = QStringLiteral("boisson"), .quantity = 2}};
  service().saveSale(sale);
  EXPECT_EQ(stockOf(QStringLiteral("menu")), 18);
  EXPECT_EQ(stockOf(QStringLiteral("boisson")), 18);
}

// The same cart is stored three times: with the module off, with it on, and with a table the
// recipes need taken away. The first and last must store the sale without any material movement.
TEST_P(SaleWritesTest, RawMaterialsFollowTheRecipesWhileTheModuleIsOn) {
  addProduct(QStringLiteral("cafe"), 10);
  addProduct(QStringLiteral("jus"), 10, 0, true);
  addVariant(QStringLiteral("jus"), QStringLiteral("jus-l"), 10);
  addProduct(QStringLiteral("gateau"), 10, 0, true);
  addVariant(QStringLiteral("gateau"), QStringLiteral("gateau-part"), 10);
  addMaterial(QStringLiteral("grains"), 10.0);
  addMaterial(QStringLiteral("oranges"), 10.0);
  addMaterial(QStringLiteral("farine"), 10.0);
  addRecipeLine(QStringLiteral("cafe"), QStringLiteral("grains"), 0.25);
  addRecipeLine(QStringLiteral("jus-l"), QStringLiteral("oranges"), 3.0);  // the variant's own recipe
  addRecipeLine(QStringLiteral("jus"), QStringLiteral("farine"), 100.0);   // not used: the variant has one
  addRecipeLine(QStringLiteral("gateau"), QStringLiteral("farine"), 0.5);  // the parent's, for its variant
  // The third line gives the variant's id as the product, with no variant set, and must still find
  // the parent's recipe. The last line takes five coffees back and must not put beans back.
  NewSale sale = cashSale(QStringLiteral("s1"),
                          {line(QStringLiteral("cafe"), 2), line(QStringLiteral("jus"), 1, QStringLiteral("jus-l")),
                           line(QStringLiteral("gateau-part"), 4), line(QStringLiteral("cafe"), -5)});
  sale.menuChoices = {{.productId = QStringLiteral("cafe"), .quantity = 2}};

  service().saveSale(sale);
  EXPECT_EQ(count(QStringLiteral("material_movements")), 0) << "the module is off by default";

  // The setting is changed between two sales of the same service, so the switch has to be read
  // again for each sale and not once at the start.
  service().setSetting(QStringLiteral("feature_recipes"), QStringLiteral("1"));
  // The sale needs a new id, since one that is stored already is taken for a retry and writes
  // nothing. Its lines get new ids for the same purpose below.
  sale.saleId = QStringLiteral("s2");
  sale.ticketNumber = 0;  // drawn by the write: on a shared database the switch is read with it
  for (SaleItemData& item : sale.items) item.id += QStringLiteral("-2");
  service().saveSale(sale);
  // Two coffees on the line and two chosen in the menu use 4 x 0.25 = 1 of the 10.
  EXPECT_EQ(materialStock(QStringLiteral("grains")), 9.0);  // 4 coffees, the line taken back not counted
  // One jus-l uses 3 by its own recipe. The parent's line of 100 is not added to it, or the flour
  // below would fall far under zero.
  EXPECT_EQ(materialStock(QStringLiteral("oranges")), 7.0);
  // Four portions at 0.5 use 2 of the 10, by the parent's recipe, as the variant has none.
  EXPECT_EQ(materialStock(QStringLiteral("farine")), 8.0);
  // One movement for each line or menu choice and material: coffee sold, coffee chosen, oranges
  // and flour. The coffees are not merged, and the line taken back adds none.
  EXPECT_EQ(count(QStringLiteral("material_movements")), 4);
  // Materials used are stored as negative quantities, so the two coffee movements add up to -0.5 -
  // 0.5 = -1.
  EXPECT_EQ(real(QStringLiteral("SELECT SUM(quantity) FROM material_movements WHERE material_id = 'grains' AND "
                                "sale_id = 's2' AND reason = 'sale'")),
            -1.0);

  // A failing recipe step is printed and undone alone; the sale is stored.
  database().executor().execute(QStringLiteral("ALTER TABLE raw_materials RENAME TO raw_materials_gone"));
  sale.saleId = QStringLiteral("s3");
  sale.ticketNumber = 3;
  for (SaleItemData& item : sale.items) item.id += QStringLiteral("-3");
  // Started just before the sale, so the count of printed lines covers this sale alone.
  test::LogCapture log;
  service().saveSale(sale);
  EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DB] Recipes: ")).size(), 1);
  // The four movements of the second sale are still the only ones: whatever the failed step began
  // is undone. This table was not the one renamed, so it can still be read here.
  EXPECT_EQ(count(QStringLiteral("material_movements")), 4);
  EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(*) FROM sales WHERE id = 's3'")), 1);
}

// A bill can be paid once. The bill's id also serves as the id of the product, the customer and
// the sale, which keeps the rounds apart. The counts of whole tables can stay at 0 throughout
// because no round may store anything.
TEST_P(SaleWritesTest, ABillPaidCancelledOrGoneIsNotPaidAgainAndTheSaleWritesNothing) {
  // The empty status stands for a bill that is never inserted, which must be refused like a closed
  // one.
  const QString statuses[] = {QStringLiteral("paid"), QStringLiteral("cancelled"), QString()};
  for (const QString& status : statuses) {
    SCOPED_TRACE(status.isEmpty() ? "no such bill" : status.toStdString());
    const QString tab = QStringLiteral("tab-") + status;
    if (!status.isEmpty()) {
      sql::insert(database(), database().tableTabs(),
                  TableTabsCompanion::insert({.id = tab, .openedAt = QDateTime::currentDateTime()}));
      // The bill is marked as belonging to another sale, so that the last check can tell whether
      // the refused sale took it over.
      database().executor().execute(QStringLiteral("UPDATE table_tabs SET status = ?, sale_id = 'first' WHERE id = ?"),
                                    {status, tab});
    }
    addProduct(tab, 10);
    addCustomer(tab, 100, 0);
    NewSale sale = cashSale(tab, {line(tab, 2)}, tab);
    sale.tabId = tab;
    sale.pointsRedeemed = 30;

    try {
      service().saveSale(sale);
      ADD_FAILURE() << "the sale was stored";
    } catch (const TabNotOpen& refusal) {
      EXPECT_EQ(refusal.tabId(), tab);
    }
    EXPECT_EQ(count(QStringLiteral("sales")), 0);
    EXPECT_EQ(count(QStringLiteral("sale_items")), 0);
    EXPECT_EQ(count(QStringLiteral("sync_queue")), 0);
    EXPECT_EQ(stockOf(tab), 10);
    // The sale would redeem 30 of the 100 points. Finding 100 shows that the refusal also covers
    // the customer's row, not just the sale's.
    EXPECT_EQ(pointsOf(tab), 100);
    // COALESCE turns a bill without a sale into an empty text, so nullopt can mean one thing here:
    // there is no such row.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(sale_id, '') FROM table_tabs WHERE id = ?"), {tab}),
              status.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("first")));
  }
}

// Two services share one database, and each refusal rests on something the other one wrote. The
// service must go by the stored rows at the time of its write and not by what it knew before.
TEST_P(SaleWritesTest, AWriteIsRefusedWhenAnotherTillChangedWhatItReliesOn) {
  using Reason = SaleRefused::Reason;
  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  addProduct(QStringLiteral("p"), 10);
  addProduct(QStringLiteral("jus"), 10, 0, true);
  addVariant(QStringLiteral("jus"), QStringLiteral("jus-l"), 10);
  const QString p = QStringLiteral("p");
  // Three p are sold on two lines and four are taken back on another, which leaves the stock at 10
  // - 3 + 4 = 11. For later returns the two sold lines add up to 3, and the negative line is not
  // subtracted from them.
  otherTill.saveSale(cashSale(QStringLiteral("sold"), {line(p, 2), line(p, 1), line(QStringLiteral("jus"), 1, QStringLiteral("jus-l")),
                                                       line(p, -4)}));
  // One of the three p has now gone back, so two are left to return. Storing a return does not
  // change the stock count, which is why 11 is still expected below.
  otherTill.saveReturn(takingBack(QStringLiteral("first"), QStringLiteral("sold"), {line(p, 1)}));
  openCashSession(QStringLiteral("session"), QDateTime::currentDateTime().addSecs(-3600));
  service().setActiveCashSessionId(QStringLiteral("session"));
  // Closes the session by SQL on the other till's connection, so the service under test is not
  // told and still holds the session as active.
  const auto closeSession = [&] {
    otherTill.db()->executor().execute(QStringLiteral("UPDATE cash_sessions SET closed_at = ? WHERE id = 'session'"),
                                       {QDateTime::currentDateTime()});
  };

  // The cases run in this order on one database, and what arrange does is not undone. The session
  // closed for the fourth case is still closed for the fifth, and the first three need it open.
  const struct {
    const char* what;
    std::function<void()> arrange;
    std::function<void()> write;
    Reason reason;
  } cases[] = {
      {"more than the sale's lines sold less the other till's return", [] {},
       [&] { service().saveReturn(takingBack(QStringLiteral("r1"), QStringLiteral("sold"), {line(p, 3)})); },
       Reason::AlreadyReturned},
      {"a variant counts apart from its product", [] {},
       [&] {
         // The single p would be accepted alone. One jus-l was sold and two are asked for, so the
         // whole return is refused, including the line that fits.
         service().saveReturn(takingBack(QStringLiteral("r2"), QStringLiteral("sold"),
                                         {line(p, 1), line(QStringLiteral("jus"), 2, QStringLiteral("jus-l"))}));
       },
       Reason::AlreadyReturned},
      {"a sale that is not stored", [] {},
       [&] { service().saveReturn(takingBack(QStringLiteral("r3"), QStringLiteral("nowhere"), {line(p, 1)})); },
       Reason::AlreadyReturned},
      {"a sale into the session another till closed", closeSession,
       [&] { service().saveSale(cashSale(QStringLiteral("late"), {line(p, 1)})); }, Reason::ClosedCashSession},
      {"a return into that session", [] {},
       [&] { service().saveReturn(takingBack(QStringLiteral("r4"), QStringLiteral("sold"), {line(p, 1)})); },
       Reason::ClosedCashSession},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    try {
      c.write();
      ADD_FAILURE() << "written";
    } catch (const SaleRefused& refusal) {
      EXPECT_EQ(refusal.reason(), c.reason);
    }
    // These are the one sale and the one return stored before the cases, with their two queue
    // entries. The counts must stay the same after each refusal.
    EXPECT_EQ(count(QStringLiteral("sales")), 1);
    EXPECT_EQ(count(QStringLiteral("returns")), 1);
    EXPECT_EQ(count(QStringLiteral("return_items")), 1);
    EXPECT_EQ(count(QStringLiteral("stock_movements")), 1);
    EXPECT_EQ(count(QStringLiteral("sync_queue")), 2);
    EXPECT_EQ(stockOf(p), 11);
  }

  // What is left goes back, once, into no session.
  service().setActiveCashSessionId(std::nullopt);
  // What remains is 3 - 1 = 2 of p and the single jus-l, so this return takes exactly the rest and
  // must pass.
  const NewReturn rest =
      takingBack(QStringLiteral("rest"), QStringLiteral("sold"), {line(p, 2), line(QStringLiteral("jus"), 1, QStringLiteral("jus-l"))});
  service().saveReturn(rest);
  // Nothing is left on the sale, so even one more is refused, from the other till as well.
  EXPECT_THROW(otherTill.saveReturn(takingBack(QStringLiteral("again"), QStringLiteral("sold"), {line(p, 1)})),
               SaleRefused);
  EXPECT_EQ(count(QStringLiteral("returns")), 2);
}

// Takes away a different table in each round, so that the sale fails at a different step, and
// checks that nothing written before or after that step remains.
TEST_P(SaleWritesTest, AFailingStepUndoesTheWholeSale) {
  // One open bill serves all three rounds, because an undone sale has to leave it open.
  sql::insert(database(), database().tableTabs(),
              TableTabsCompanion::insert({.id = QStringLiteral("tab"), .openedAt = QDateTime::currentDateTime()}));
  const char* renames[] = {"sync_queue", "table_tabs", "customer_debts"};
  for (const char* table : renames) {
    SCOPED_TRACE(table);
    // The product, the customer, the sale and the debt are named after the table, so each round
    // has rows of its own with known starting values.
    addProduct(QLatin1String(table), 10);
    addCustomer(QLatin1String(table), 100, 0);
    NewSale sale = cashSale(QLatin1String(table), {line(QLatin1String(table), 2)}, QLatin1String(table));
    sale.pointsRedeemed = 30;
    sale.pointsEarned = 5;
    sale.tabId = QStringLiteral("tab");
    sale.debt = CustomerDebtsCompanion::insert({.id = QLatin1String(table),
                                                .customerName = QStringLiteral("Client"),
                                                .amount = 200.0,
                                                .isPaid = false,
                                                .dueDate = QDateTime::currentDateTime(),
                                                .createdAt = QDateTime::currentDateTime()});
    const QString name = QLatin1String(table);
    // Renaming the table makes the statement that needs it fail in the database itself, without a
    // special hook in the service.
    database().executor().execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone").arg(name));
    EXPECT_THROW(service().saveSale(sale), SqlError);
    // The name has to be put back before the checks, which count rows in these tables.
    // EXPECT_THROW does not stop the test, so this runs even when the sale did not throw.
    database().executor().execute(QStringLiteral("ALTER TABLE %1_gone RENAME TO %1").arg(name));

    EXPECT_EQ(count(QStringLiteral("sales")), 0);
    EXPECT_EQ(count(QStringLiteral("sale_items")), 0);
    EXPECT_EQ(count(QStringLiteral("customer_debts")), 0);
    EXPECT_EQ(count(QStringLiteral("sync_queue")), 0);
    EXPECT_EQ(stockOf(name), 10);
    // A stored sale would have left 100 - 30 + 5 = 75.
    EXPECT_EQ(pointsOf(name), 100);
    EXPECT_EQ(totalSpentOf(name), 0.0);
  }
}

// The sale's guards (its id not stored yet, its cash session still open) ride in its own insert:
// a sale sends the shop's recipes switch, read before its block, and its writes and nothing else;
// only a sale refused or stored already costs one statement more, after its block, to tell which.
TEST_P(SaleWritesTest, ASaleSendsOnlyItsWritesItsGuardsRideInItsInsert) {
  std::shared_ptr<test::StatementLog> log;
  // The service asks this function for its executor and gets the real one wrapped in a log. The
  // pointer is captured by reference so that the test can read the same log, and it stays null
  // until the service has called the function.
  DatabaseService till(store(), [&log](const LocalStore& local) {
    log = std::make_shared<test::StatementLog>(createExecutor(local));
    return log;
  });
  ASSERT_EQ(till.initDb(), std::nullopt);
  // These rows go in through the fixture's own connection, so they do not show in the till's log.
  for (const char* id : {"p1", "p2", "p3"}) addProduct(QLatin1String(id), 10);
  addCustomer(QStringLiteral("c"), 100);
  openCashSession(QStringLiteral("open"), QDateTime::currentDateTime().addSecs(-60));
  till.setActiveCashSessionId(QStringLiteral("open"));
  NewSale sale = cashSale(QStringLiteral("s1"),
                          {line(QStringLiteral("p1"), 1), line(QStringLiteral("p2"), 2), line(QStringLiteral("p3"), 1)},
                          QStringLiteral("c"));
  sale.pointsRedeemed = 30;
  // What each statement does: its first word, and the table a write names.
  const auto kinds = [&log] {
    QStringList sent;
    for (const QString& statement : log->statements()) {
      // Quotes are removed so that a quoted table name compares equal to a bare one. The table is
      // the third word of INSERT INTO and the second of UPDATE, which relies on single spaces
      // between the words.
      const QStringList words = QString(statement).remove(u'"').split(u' ');
      if (words[0] == QLatin1String("INSERT")) {
        sent << words[0] + u' ' + words[2];
      } else if (words[0] == QLatin1String("UPDATE")) {
        sent << words[0] + u' ' + words[1];
      } else {
        sent << words[0];
      }
    }
    log->clear();
    return sent;
  };
  // The engines open their block differently: the one that is not SQLite sends a SELECT after
  // BEGIN.
  const QStringList opening = isSqlite() ? QStringList{"BEGIN"} : QStringList{"BEGIN", "SELECT"};

  till.getSetting(QStringLiteral("shop_name"));  // the connection is open
  till.shopTimeZone();                           // read as at the till's start
  log->clear();
  EXPECT_EQ(till.saveSale(sale).reference, sale.reference);
  // Three lines give one INSERT for the items and one UPDATE for the products, not three of each,
  // and the points and the total spent share one UPDATE of the customer. A new statement in the
  // write shows up here, and its position counts too.
  EXPECT_EQ(kinds(), QStringList{"SELECT"} + opening +
                         QStringList({"INSERT sales", "UPDATE customers", "INSERT sale_items", "UPDATE products",
                                      "INSERT sync_queue", "COMMIT"}));
  EXPECT_EQ(pointsOf(QStringLiteral("c")), 70);
  // Four articles at 100 each, from a customer who had spent nothing.
  EXPECT_EQ(totalSpentOf(QStringLiteral("c")), 400);
  EXPECT_EQ(stockOf(QStringLiteral("p2")), 8);
  EXPECT_EQ(text(QStringLiteral("SELECT cash_session_id FROM sales")), QStringLiteral("open"));

  // Its retry writes nothing and gives the stored number.
  NewSale retry = sale;
  // The retry asks for number 2 but has the id of the stored sale, so the caller must get back
  // number 1, the one already given out.
  retry.ticketNumber = 2;
  EXPECT_EQ(till.saveSale(retry).ticketNumber, 1);
  // The insert comes first in the block, so a guard that stops it ends the write before points or
  // stock are touched. The SELECT after the ROLLBACK then tells a stored sale from a refused one.
  EXPECT_EQ(kinds(), QStringList{"SELECT"} + opening + QStringList({"INSERT sales", "ROLLBACK", "SELECT"}));
  EXPECT_EQ(count(QStringLiteral("sales")), 1);
  EXPECT_EQ(pointsOf(QStringLiteral("c")), 70);

  // Another till closed the session: refused, nothing written.
  database().executor().execute(QStringLiteral("UPDATE cash_sessions SET closed_at = ? WHERE id = 'open'"),
                                {QDateTime::currentDateTime()});
  // The id is new this time, so the guard that stops the insert is the one on the session, and the
  // caller gets an exception instead of a stored number.
  EXPECT_THROW(till.saveSale(cashSale(QStringLiteral("s2"), {line(QStringLiteral("p1"), 1)})), SaleRefused);
  EXPECT_EQ(kinds(), QStringList{"SELECT"} + opening + QStringList({"INSERT sales", "ROLLBACK", "SELECT"}));
  EXPECT_EQ(count(QStringLiteral("sales")), 1);
}

// Runs each TEST_P above once for each engine. Without this line they would be compiled but not
// run.
ZIVORA_ON_BOTH_ENGINES(SaleWritesTest);

// No call to initDb is made on this service, and each listed call has to be turned down for that
// reason. The ids need not exist, as no call should get as far as reading them. Add new methods
// that use the database to this list.
TEST(StoreWritesWithoutDatabase, EveryCallNeedsAnOpenDatabase) {
  // Declared first and so destroyed last: the directory is removed with this object, and the store
  // uses its path.
  QTemporaryDir dir;
  LocalStore store(dir.path());
  DatabaseService closed(store);
  test::expectEachNeedsTheDatabase({
      [&] { closed.getNextReturnTicketNumber(); },
      [&] { closed.addToSyncQueue(QStringLiteral("sale"), JsonObject()); },
      [&] { closed.getPendingSyncs(); },
      [&] { closed.markSynced(QStringLiteral("e")); },
      [&] { closed.markFailed(QStringLiteral("e"), 0); },
      [&] { closed.markRecordSynced(QStringLiteral("sale"), QStringLiteral("s")); },
      [&] { closed.saveSale(cashSale(QStringLiteral("s"), {})); },
      [&] { closed.saveReturn(NewReturn{}); },
      [&] { closed.addCustomerPoints(QStringLiteral("c"), 1); },
      [&] { closed.redeemCustomerPoints(QStringLiteral("c"), 1); },
      [&] { closed.adjustStock(QStringLiteral("p"), std::nullopt, 1); },
      [&] { closed.incrementWarehouseStock(QStringLiteral("p"), 1); },
      [&] { closed.getProducts(); },
      [&] { closed.getProduct(QStringLiteral("p")); },
      [&] { closed.getProductVariants(QStringLiteral("p")); },
      [&] { closed.createProduct(ProductsCompanion()); },
      [&] { closed.updateProduct(QStringLiteral("p"), QStringLiteral("n"), std::nullopt, std::nullopt); },
      [&] { closed.upsertProducts({}); },
      [&] { closed.upsertVariants({}); },
      [&] { closed.receiveStock(QStringLiteral("p"), 1, false, 1.0); },
      [&] { closed.incrementStockWithPmp(QStringLiteral("p"), 1, 1.0); },
      [&] { closed.incrementVariantStockWithPmp(QStringLiteral("v"), 1, 1.0); },
      [&] { closed.saveStockMovement(QStringLiteral("p"), std::nullopt, QStringLiteral("arrival"), 1); },
  });
}

// Runs the service on a real scratch database through an executor that can be told to fail a
// commit. The test keeps a pointer to that executor, both to set the fault and to read the rows
// directly afterwards.
class UnknownCommitTest : public ::testing::TestWithParam<testing::Engine> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(storeDir_.isValid());
    scratch_ = std::make_unique<test::ScratchDatabase>(GetParam());
    executor_ = std::make_shared<test::CommitFaultExecutor>(scratch_->connect());
    store_ = std::make_unique<LocalStore>(storeDir_.path());
    // The function ignores the store it is given and hands out the executor made above, so the
    // service and the test share one connection.
    service_ = std::make_unique<DatabaseService>(*store_, [this](const LocalStore&) { return executor_; });
    ASSERT_EQ(service_->initDb(), std::nullopt);
    service_->getSetting(QStringLiteral("shop_name"));  // the schema is created at the first statement
  }

  // Members are destroyed from last to first: the service goes before the store and the executor
  // it uses, and the scratch database and the directory go after them.
  QTemporaryDir storeDir_;
  std::unique_ptr<test::ScratchDatabase> scratch_;
  std::shared_ptr<test::CommitFaultExecutor> executor_;
  std::unique_ptr<LocalStore> store_;
  std::unique_ptr<DatabaseService> service_;
};

// When a commit reports a failure, the service looks for the sale to learn what happened. Found
// means success, not found means the first error is passed on, and a failed look-up leaves the
// outcome open, which has an exception type of its own.
TEST_P(UnknownCommitTest, AFailedCommitIsSettledByLookingForTheSale) {
  const struct {
    const char* name;
    test::CommitFaultExecutor::Fault fault;
    // What the database really holds, whatever saveSale reported. In the last case the sale is
    // stored although the caller gets an exception.
    qint64 salesStored;
    const char* failure;  // none: saveSale succeeds
  } cases[] = {
      {"lost after the server committed", test::CommitFaultExecutor::Fault::AfterCommit, 1, nullptr},
      {"failed before reaching the server", test::CommitFaultExecutor::Fault::BeforeCommit, 0,
       "server closed the connection unexpectedly"},
      {"lost, and the look-up fails too", test::CommitFaultExecutor::Fault::AfterCommitAndCheck, 1,
       "The write may or may not have been stored: ending its transaction failed (server closed the connection "
       "unexpectedly) and checking for it failed too (could not connect to server)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's name is used as the sale's id, so each case counts its own sale.
    const QString saleId = QString::fromLatin1(c.name);
    executor_->arm(c.fault);
    test::LogCapture log;
    try {
      service_->saveSale(cashSale(saleId, {line(std::nullopt, 1)}));
      // Returning normally is right only for the case without a failure text. The printed line is
      // then the one trace that the commit had reported an error.
      EXPECT_EQ(c.failure, nullptr) << "the failure is reported";
      EXPECT_EQ(
          log.linesStartingWith(QStringLiteral("[DB] Commit reported a failure but the write is stored: ")).size(), 1);
    } catch (const SqlError& error) {
      EXPECT_EQ(error.message(), QLatin1String(c.failure));
      // Only a write that may be stored is told apart, so that nobody reports it lost.
      EXPECT_EQ(dynamic_cast<const CommitOutcomeUnknown*>(&error) != nullptr, c.salesStored == 1);
    }
    // Starts at -1 so that a query that gave no row at all could not pass for a count of 0.
    qint64 stored = -1;
    executor_->run(QStringLiteral("SELECT COUNT(*) FROM sales WHERE id = ?"), std::vector<SqlValue>{saleId},
                   [&](const ResultRow& row) { stored = row.integer(0); });
    EXPECT_EQ(stored, c.salesStored);
  }
}

ZIVORA_ON_BOTH_ENGINES(UnknownCommitTest);

}  // namespace
}  // namespace zivora
