// Tills sharing one station name on one PostgreSQL database, opening and closing at the same moment.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>

#include "cash_register_fixture.h"
#include "core/database/database_service.h"
#include "core/utils/state_error.h"

namespace zivora {
namespace {

// Four tills, each with its own DatabaseService, share one PostgreSQL database and open or close
// the same station's cash session together. SetUp builds the database and till pairs, then atOnce
// starts one thread per till, releases them from a latch and counts the calls that returned. The
// tests compare that count with the rows stored and with the session each till then holds.
class CashRegisterRaceTest : public test::CashRegisterTest {
 protected:
  static constexpr int kTills = 4;

  void SetUp() override {
    CashRegisterTest::SetUp();
    // A failed ASSERT in the parent's SetUp only returns from that function, so it has to be
    // checked here before its database is used.
    if (HasFatalFailure()) return;
    for (int i = 0; i < kTills; ++i) {
      databases_.push_back(std::make_unique<DatabaseService>(store()));
      ASSERT_EQ(databases_.back()->initDb(), std::nullopt);
      databases_.back()->getSetting(QStringLiteral("shop_name"));
      tills_.push_back(makeTill(*databases_.back()));
    }
  }

  // Runs work(till) on every till at once; gives how many returned without throwing.
  int atOnce(const std::function<void(app::CashRegisterService&)>& work) {
    std::latch start(kTills);
    std::vector<std::future<bool>> running;
    for (auto& till : tills_) {
      // The async policy is required: a deferred task would first run inside get() and wait there
      // for threads that never started. The till pointer is copied because the loop variable is
      // gone once the iteration ends.
      running.push_back(std::async(std::launch::async, [&, till = till.get()] {
        start.arrive_and_wait();
        try {
          work(*till);
          return true;
        } catch (const StateError& error) {
          // This refusal is the one accepted failure; another exception type is rethrown by get()
          // and fails the test.
          EXPECT_STREQ(error.what(), "No open cash register");
          return false;
        }
      }));
    }
    int succeeded = 0;
    for (auto& result : running) succeeded += result.get() ? 1 : 0;
    return succeeded;
  }

  // Declared before tills_, so the tills are destroyed first, while the databases they were made
  // with still exist.
  std::vector<std::unique_ptr<DatabaseService>> databases_;
  std::vector<std::unique_ptr<app::CashRegisterService>> tills_;
};

TEST_P(CashRegisterRaceTest, TillsOfOneStationOpeningAtOnceShareOneSession) {
  EXPECT_EQ(atOnce([&](app::CashRegisterService& till) { till.open(1000, user); }), kTills);
  const auto open = sql::select(database(), database().cashSessions(), "WHERE closed_at IS NULL");
  ASSERT_EQ(open.size(), 1u);
  for (const auto& till : tills_) EXPECT_EQ(till->current()->id, open.front().id);
  for (const auto& database : databases_) EXPECT_EQ(database->activeCashSessionId(), open.front().id);
}

TEST_P(CashRegisterRaceTest, TillsClosingOneSessionAtOnceCloseItOnce) {
  cashRegister->open(1000, user);
  for (const auto& till : tills_) ASSERT_TRUE(till->reload());
  std::atomic<int> counted{0};
  // Each till brings a different count, 1001 to 1004, so the stored row shows whose closing won.
  // With a float of 1000 and no takings, a winner that counted 1003 must store a difference of 3.
  EXPECT_EQ(atOnce([&](app::CashRegisterService& till) { till.close(std::nullopt, 1000 + ++counted, 0, user); }), 1);
  const auto sessions = sql::select(database(), database().cashSessions());
  ASSERT_EQ(sessions.size(), 1u);
  ASSERT_TRUE(sessions.front().closedAt);
  EXPECT_EQ(sessions.front().difference, *sessions.front().countedCash - 1000);
}

// Only PostgreSQL lets several tills meet on one database.
INSTANTIATE_TEST_SUITE_P(Engines, CashRegisterRaceTest, ::testing::Values(::zivora::testing::Engine::Postgres),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
