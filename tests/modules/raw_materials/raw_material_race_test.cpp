// Tills sharing one PostgreSQL database that consume, count and receive the same raw material at the same moment.
#include <gtest/gtest.h>

#include <future>
#include <latch>

#include "core/database/database_service.h"
#include "raw_material_fixture.h"

namespace zivora {
namespace {

// Each till is a DatabaseService of its own, opened on the same store as the fixture's service.
// Tests prepare the data through the fixture, let the tills write together through atOnce, then
// check the totals through the fixture again.
class RawMaterialRaceTest : public test::RawMaterialTest {
 protected:
  static constexpr int kTills = 4;
  static constexpr int kSalesEach = 6;

  void SetUp() override {
    RawMaterialTest::SetUp();
    if (HasFatalFailure()) return;
    for (int i = 0; i < kTills; ++i) {
      tills_.push_back(std::make_unique<DatabaseService>(store()));
      // initDb gives nullopt on success; a till that cannot open stops the set-up here.
      ASSERT_EQ(tills_.back()->initDb(), std::nullopt);
    }
  }

  // Runs work(till, index) on every till at once and waits for all.
  void atOnce(const std::function<void(DatabaseService&, int)>& work) {
    // Each thread waits at the latch until all kTills have arrived, so the work overlaps instead
    // of running one till after another.
    std::latch start(kTills);
    std::vector<std::future<void>> running;
    for (int index = 0; index < kTills; ++index) {
      // launch::async is required: a deferred task would run only inside get() and wait at the
      // latch for threads that never start. The index is copied because the loop variable changes
      // while the threads run.
      running.push_back(std::async(std::launch::async, [&, index] {
        start.arrive_and_wait();
        work(*tills_[index], index);
      }));
    }
    // get() also rethrows what a till's work threw, so a failed write fails the test.
    for (auto& each : running) each.get();
  }

  std::vector<std::unique_ptr<DatabaseService>> tills_;
};

TEST_P(RawMaterialRaceTest, SalesSlipsAndTheirMovementsOfEveryTillAllCount) {
  const QString flour = material(QStringLiteral("Farine"), 100);
  addProduct(QStringLiteral("pain"), 1000);
  materials().saveRecipe(QStringLiteral("pain"), {{flour, 0.25}});
  service().setSetting(QStringLiteral("feature_recipes"), QStringLiteral("1"));

  atOnce([&](DatabaseService& till, int index) {
    // The slips go through this till's own service, not through materials(), which would send them
    // all through the fixture's.
    app::RawMaterialRepository tillStore(till);
    for (int sale = 0; sale < kSalesEach; ++sale) {
      till.saveSale(test::cashSale(QStringLiteral("t%1-s%2").arg(index).arg(sale), {test::line(QStringLiteral("pain"), 3)}));
      tillStore.createSlip({{flour, 0.5}}, std::nullopt, std::nullopt, QStringLiteral("in"), std::nullopt);
    }
  });

  // Each round takes 3 × 0.25 = 0.75 for the sale and brings 0.5 with the slip. 24 rounds of −0.25
  // turn 100 into 94, and a lost update would leave another figure.
  const double expected = 100 + kTills * kSalesEach * (0.5 - 0.75);
  EXPECT_DOUBLE_EQ(stored(flour).stock, expected);
  EXPECT_DOUBLE_EQ(movementSum(flour), expected);
  // One movement for the initial stock, then one for each sale and one for each slip: 1 + 2 × 24 =
  // 49.
  EXPECT_EQ(count(QStringLiteral("material_movements")), 1 + 2 * kTills * kSalesEach);
  EXPECT_EQ(integer(QStringLiteral("SELECT COUNT(DISTINCT reference) FROM material_slips")), kTills * kSalesEach)
      << "no two tills draw the same slip reference";
}

TEST_P(RawMaterialRaceTest, ACountMeetingSalesEndsAtTheCountPlusTheSalesAfterIt) {
  const QString flour = material(QStringLiteral("Farine"), 50);
  addProduct(QStringLiteral("pain"), 1000);
  materials().saveRecipe(QStringLiteral("pain"), {{flour, 1}});
  service().setSetting(QStringLiteral("feature_recipes"), QStringLiteral("1"));

  atOnce([&](DatabaseService& till, int index) {
    // Till 0 makes the single count while the other three sell 18 pieces, each using 1 of flour.
    // How many sales come before the count differs from run to run.
    if (index == 0) {
      app::RawMaterialRepository(till).adjustTo(flour, 200);
      return;
    }
    for (int sale = 0; sale < kSalesEach; ++sale) {
      till.saveSale(test::cashSale(QStringLiteral("t%1-s%2").arg(index).arg(sale), {test::line(QStringLiteral("pain"), 1)}));
    }
  });

  // The count saw 50 less the sales before it; every sale after it comes off the counted 200.
  const double countMove = *real(QStringLiteral("SELECT quantity FROM material_movements WHERE reason = 'adjust' AND slip_id IS NULL "
                                                "AND unit_cost IS NULL"));
  // A count writes the difference to the stock it found and, unlike the initial stock, no unit
  // cost, which is how the query finds it. If it moved 154, it found 46, so 4 sales came before it
  // and 14 after, and the stock must end at 186.
  const double salesBefore = 50 - (200 - countMove);
  const double salesAfter = (kTills - 1) * kSalesEach - salesBefore;
  EXPECT_DOUBLE_EQ(stored(flour).stock, 200 - salesAfter);
  EXPECT_DOUBLE_EQ(stored(flour).stock, movementSum(flour));
}

// Only PostgreSQL lets several tills meet on one database.
INSTANTIATE_TEST_SUITE_P(Engines, RawMaterialRaceTest, ::testing::Values(::zivora::testing::Engine::Postgres),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
