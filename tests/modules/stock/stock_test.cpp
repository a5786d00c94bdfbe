// The stock page's rules and controller on both engines: the low-stock rule, the arrival entry, the lists it loads,
// and arrivals written with their queue entries.
#include <gtest/gtest.h>

#include "core/database/table_statements.h"
#include "modules/stock/controllers/low_stock_rule.h"
#include "modules/stock/controllers/stock_controller.h"
#include "support/opened_service_fixture.h"
#include "support/sale_writes_support.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

using app::LowStockRule;
using app::StockController;

// A product's own level applies from 1 upwards; 0 or a negative level falls back to the shop
// threshold. Low means strictly below: with a level of 10, a stock of 9 is low and 10 is not. The
// case {1, 1, 50} shows that an own level replaces the threshold even when the threshold is
// higher.
TEST(LowStockRuleTest, OwnLevelFromOneElseTheShopThreshold) {
  const struct {
    qint64 minStockAlert;
    qint64 warehouseStock;
    int threshold;
    bool low;
  } cases[] = {
      {0, 4, 5, true},    {0, 5, 5, false},  {10, 9, 5, true},  {10, 10, 5, false}, {10, 9, 50, true},
      {1, 0, 50, true},   {1, 1, 50, false}, {-3, 4, 5, true},  {0, -1, 0, true},   {0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.minStockAlert << " " << c.warehouseStock << " " << c.threshold);
    // Value initialisation zeroes the plain number fields, so a case depends only on what is set
    // below.
    Product product{};
    product.minStockAlert = c.minStockAlert;
    product.warehouseStock = c.warehouseStock;
    product.stock = 1000;  // never judged
    EXPECT_EQ(LowStockRule::isLow(product, c.threshold), c.low);
  }
}

// The price may use a comma or a point and a space between thousands, so "1 250,75" reads as
// 1250.75. A fractional, zero or negative quantity, or a price that is zero or no number, gives no
// arrival at all.
TEST(ArrivalEntryTest, AWholeQuantityAndAPriceAboveZero) {
  const struct {
    const char* quantity;
    const char* price;
    std::optional<std::pair<qint64, double>> read;
  } cases[] = {
      {"3", "12,5", std::pair<qint64, double>{3, 12.5}},
      {" 4 ", "1 250,75", std::pair<qint64, double>{4, 1250.75}},
      {"10", "300.5", std::pair<qint64, double>{10, 300.5}},
      {"2.5", "10", std::nullopt},
      {"0", "10", std::nullopt},
      {"-2", "10", std::nullopt},
      {"3", "0", std::nullopt},
      {"3", "abc", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.quantity << " / " << c.price);
    const auto arrival = StockController::readArrival(QString::fromUtf8(c.quantity), QString::fromUtf8(c.price));
    // Fatal on a mismatch, so c.read is sure to hold a value when it is dereferenced below.
    ASSERT_EQ(arrival.has_value(), c.read.has_value());
    if (arrival) {
      EXPECT_EQ(arrival->quantity, c.read->first);
      // Exact equality works because 12.5, 1250.75 and 300.5 all have an exact binary form.
      EXPECT_EQ(arrival->unitPrice, c.read->second);
    }
  }
}

class StockControllerTest : public test::WritesTest {
 protected:
  // Inserts the row directly to choose its date: each index is one second later than the one
  // before, so a higher index is always newer and the order of the list can be foretold.
  void addMovement(int index) {
    sql::insert(database(), database().stockMovements(),
                StockMovementsCompanion::insert({.id = QStringLiteral("m%1").arg(index),
                                                 .productId = QStringLiteral("p"),
                                                 .type = QStringLiteral("arrival"),
                                                 .quantity = qint64(index),
                                                 .createdAt = at(2026, 3, 1).addSecs(index)}));
  }
};

TEST_P(StockControllerTest, ListsTheLowProductsAtTheThresholdReadAtCreationAndTheFiftyNewestMovements) {
  // Must be stored before the controller is created, since the threshold is not read again later.
  service().setSetting(QStringLiteral("low_stock_threshold"), QStringLiteral("8"));
  addProduct(QStringLiteral("a"), -47);  // warehouse stock 3
  addProduct(QStringLiteral("b"), -40);  // 10
  // The -50 of the variant does not make its product low: the 10 of b itself is above the
  // threshold of 8.
  addVariant(QStringLiteral("b"), QStringLiteral("b1"), -50);
  // One more than the list holds, so m1, the oldest, must drop out and the list runs from m51 down
  // to m2.
  for (int index = 1; index <= 51; ++index) addMovement(index);

  StockController controller(service(), nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return controller.movements().size() == 50 && controller.products().size() == 2; }));
  // The threshold is waited for separately, as the lists being filled does not prove that it has
  // been read.
  EXPECT_TRUE(test::waitUntil([&] { return controller.threshold() == 8; }));
  ASSERT_EQ(controller.lowStock().size(), 1u);
  EXPECT_EQ(controller.lowStock().front().id, QStringLiteral("a"));
  EXPECT_EQ(controller.movements().front().id, QStringLiteral("m51"));
  EXPECT_EQ(controller.movements().back().id, QStringLiteral("m2"));

  // At 20 the product b, with 10, would be low as well and the list would hold two; one entry
  // after the reload shows that 8 still applies.
  service().setSetting(QStringLiteral("low_stock_threshold"), QStringLiteral("20"));
  controller.loadStocks();
  // No change is expected, so there is no condition to wait for; the reload is simply given time
  // to finish.
  test::settle();
  EXPECT_EQ(controller.lowStock().size(), 1u) << "the threshold is read once";
}

TEST_P(StockControllerTest, AnArrivalWritesItsMovementAndQueueEntryAndReachesTheVariantsOfAVariableProductOnly) {
  addProduct(QStringLiteral("plain"), 0);
  addProduct(QStringLiteral("shirt"), 0, 0, true);
  addVariant(QStringLiteral("shirt"), QStringLiteral("shirt-m"), 0);
  StockController controller(service(), nullptr);
  ASSERT_TRUE(test::waitUntil([&] { return controller.products().size() == 2; }));
  QObject receiver;
  int done = 0;
  // Both arrivals ask for the variants too, but "plain" was not added as a variable product and
  // only its own stock moves, from 50 to 54.
  for (const char* id : {"plain", "shirt"}) {
    controller.recordArrival(id, {.quantity = 4, .unitPrice = 12.5}, true, &receiver, [&] { ++done; },
                             [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
  }
  controller.recordArrival(QStringLiteral("gone"), {.quantity = 4, .unitPrice = 1}, false, &receiver, [&] { ++done; },
                           [](const QString&) {});
  // Arrivals finish asynchronously, so the stored rows are read only once two completions have
  // been reported.
  ASSERT_TRUE(test::waitUntil([&] { return done == 2; }));
  EXPECT_EQ(warehouseStockOf(QStringLiteral("plain")), 54);
  EXPECT_EQ(variantStockOf(QStringLiteral("shirt-m")), 4);
  EXPECT_EQ(count(QStringLiteral("stock_movements")), 3);
  EXPECT_EQ(count(QStringLiteral("sync_queue")), 3);
  // The reload follows the write on its own, without a call to loadStocks(), and may end after the
  // completion callback.
  EXPECT_TRUE(test::waitUntil([&] { return controller.movements().size() == 3; })) << "the lists reload";
}

// Runs each controller test once per engine, as the SQL beneath differs between them.
ZIVORA_ON_BOTH_ENGINES(StockControllerTest);

}  // namespace
}  // namespace zivora
