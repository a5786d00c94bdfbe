// Two tills of one PostgreSQL database meeting on one bill: one adds lines while the other cashes it.
#include <gtest/gtest.h>

#include <future>
#include <latch>

#include "core/database/database_service.h"
#include "core/database/tab_changed.h"
#include "core/database/tab_not_open.h"
#include "tables_fixture.h"

namespace zivora {
namespace {

class RestaurantRaceTest : public test::TablesTest {};

// Either the lines land before the sale closes the bill, or the save is refused and the bill keeps
// what was paid; never a paid bill rewritten, never a save lost without the cashier knowing.
TEST_P(RestaurantRaceTest, LinesSavedWhileAnotherTillPaysTheBillAreRefusedNotLost) {
  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  int refused = 0;
  for (int round = 0; round < 20; ++round) {
    const QString id = repository->saveTab("table", {tabLine("Pizza", 2, 350)}, std::nullopt, std::nullopt, {}, std::nullopt);
    const QStringList loaded = versionOf(id);
    NewSale sale = test::cashSale(QStringLiteral("sale-%1").arg(round), {});
    sale.tabId = id;
    sale.tabLines = loaded;
    std::latch start(2);
    bool paid = true;
    auto paying = std::async(std::launch::async, [&] {
      start.arrive_and_wait();
      try {
        otherTill.saveSale(sale);
      } catch (const TabChanged&) {
        paid = false;
      }
    });
    bool saved = true;
    start.arrive_and_wait();
    try {
      repository->saveTab("table", {tabLine("Pizza", 2, 350), tabLine("Café", 1, 120)}, std::nullopt, id, loaded,
                          std::nullopt);
    } catch (const TabNotOpen&) {
      saved = false;
      ++refused;
    }
    paying.get();
    // Exactly one of the two wins: a payment of the bill as it was, or the lines added to it.
    EXPECT_NE(saved, paid) << round;
    EXPECT_EQ(text("SELECT status FROM table_tabs WHERE id = ?", {id}), paid ? "paid" : "open") << round;
    EXPECT_EQ(integer("SELECT COUNT(*) FROM table_tab_items WHERE tab_id = ?", {id}), saved ? 2 : 1) << round;
  }

  // Once paid, the bill refuses every later save.
  const QString paidBill = repository->saveTab("table", {tabLine("Pizza", 2, 350)}, std::nullopt, std::nullopt, {}, std::nullopt);
  NewSale sale = test::cashSale(QStringLiteral("sale-last"), {});
  sale.tabId = paidBill;
  sale.tabLines = versionOf(paidBill);
  otherTill.saveSale(sale);
  EXPECT_THROW(repository->saveTab("table", {tabLine("Dessert", 1, 200)}, std::nullopt, paidBill, {}, std::nullopt),
               TabNotOpen);
  RecordProperty("refused", refused);
}

// Only PostgreSQL lets two tills meet on one database.
INSTANTIATE_TEST_SUITE_P(Engines, RestaurantRaceTest, ::testing::Values(::zivora::testing::Engine::Postgres),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
