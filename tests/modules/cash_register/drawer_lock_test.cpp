// A till opening and closing its drawer on a shared PostgreSQL database holds the lock that every till's sale takes
// for one trip only, what it read before the lock checked by the database under it: money taken into the drawer
// meanwhile is counted all the same, and a station opened meanwhile by another till is the one found.
#include <gtest/gtest.h>

#include <functional>

#include "cash_register_fixture.h"
#include "core/database/database_service.h"
#include "core/database/postgres_executor.h"
#include "support/held_lock.h"
#include "support/kept_connection.h"

namespace zivora {
namespace {

using Money = test::CashRegisterTest::Money;

class DrawerLockTest : public test::CashRegisterTest {
 protected:
  // Another till is in the middle of a locked block until its release.
  test::HeldLock holdTheLock() { return test::HeldLock(postgres().connect()); }
};

TEST_P(DrawerLockTest, AnOpeningAndAClosingReachTheLockInOneTrip) {
  std::shared_ptr<PostgresExecutor> connection;
  DatabaseService till(store(), test::keepingConnection(connection));
  ASSERT_EQ(till.initDb(), std::nullopt);
  till.getSetting(QStringLiteral("shop_name"));
  till.shopTimeZone();  // as the till's sign-in reads it
  ASSERT_TRUE(connection);
  const auto drawer = makeTill(till);

  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    qint64 before = connection->roundTrips();
    const CashSession session = drawer->open(1000, user);
    // The number drawn from the shared counter while the station has none open and the clocks agree, before the
    // lock; then BEGIN, the lock, the session's insert (which checks that the station still has none) and COMMIT
    // together.
    EXPECT_EQ(connection->roundTrips() - before, 2);
    EXPECT_EQ(session.number, round);

    add(Money::Sale, QStringLiteral("sale-%1").arg(round), "cash", 500, now, session.id);
    now = now.addSecs(10);
    before = connection->roundTrips();
    const app::CashSummary closed = drawer->close(std::nullopt, 1500, 0, user);
    // The session, the closing's moment with the database's clock, and the four money tables and the movements,
    // before the lock; then BEGIN, the lock, the closing (which checks that nothing it counted changed) and COMMIT.
    EXPECT_EQ(connection->roundTrips() - before, 8);
    EXPECT_EQ(closed.session.expectedCash, 1500);
    EXPECT_EQ(closed.session.difference, 0);
    now = now.addSecs(10);
  }
}

TEST_P(DrawerLockTest, MoneyTakenWhileAClosingWaitsForTheLockIsCountedInIt) {
  const CashSession session = cashRegister->open(1000, user);
  add(Money::Sale, QStringLiteral("before"), "cash", 500, now, session.id);
  test::HeldLock lock = holdTheLock();
  auto closing = lock.waitingForIt([&] { return cashRegister->close(QStringLiteral("Fin"), 2000, 0, user); });
  // The other till's block changes the drawer's money after the closing counted it (the till's own connection
  // waits in the closing's block).
  lock.till().execute(QStringLiteral("UPDATE sales SET total = 700 WHERE id = 'before'"));
  lock.till().execute(QStringLiteral("INSERT INTO debt_payments (id, debt_type, debt_id, amount, created_at, "
                                     "cash_session_id) VALUES ('paid', 'customer', 'debt', 300, ?, ?)"),
                      {now, session.id});
  lock.release();
  const app::CashSummary closed = closing.get();
  EXPECT_EQ(closed.expected(), 2000);
  EXPECT_EQ(closed.session.expectedCash, 2000);
  EXPECT_EQ(closed.session.difference, 0);
  const CashSession stored = cashRegister->history().front();
  EXPECT_EQ(stored, closed.session) << "the figures stored are the ones given back";
  EXPECT_EQ(cashRegister->summary(stored).expected(), 2000);
}

// Another till's block changes the drawer's rows after the closing counted them, in ways that keep each table's row
// count and the plain sum of its amounts: the closing still stores what its rows give.
TEST_P(DrawerLockTest, AChangeThatKeepsEachTablesCountAndSumIsCountedAllTheSame) {
  struct Case {
    const char* name;
    std::function<void(const CashSession&)> before;
    QString change;
    double expected;
  };
  const Case cases[] = {
      {"a movement in swapped for one out",
       [&](const CashSession&) { cashRegister->addMovement("in", QStringLiteral("Monnaie"), 100, user); },
       QStringLiteral("UPDATE cash_movements SET type = 'out'"), 900},
      {"a card sale made cash",
       [&](const CashSession& session) { add(Money::Sale, QStringLiteral("card"), "card", 500, now, session.id); },
       QStringLiteral("UPDATE sales SET payment_method = 'cash'"), 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CashSession session = cashRegister->open(1000, user);
    c.before(session);
    test::HeldLock lock = holdTheLock();
    auto closing = lock.waitingForIt([&] { return cashRegister->close(std::nullopt, 0, 0, user); });
    lock.till().execute(c.change);
    lock.release();
    const app::CashSummary closed = closing.get();
    EXPECT_EQ(closed.session.expectedCash, c.expected);
    EXPECT_EQ(closed.expected(), c.expected) << "the figures given back are those stored";
    const CashSession stored = cashRegister->history().front();
    EXPECT_EQ(stored, closed.session);
    EXPECT_EQ(cashRegister->summary(stored).expected(), c.expected) << "what the stored window's rows give";
    // The next case's drawer starts empty.
    lock.till().execute(QStringLiteral("DELETE FROM sales"));
    lock.till().execute(QStringLiteral("DELETE FROM cash_movements"));
    now = now.addSecs(10);
  }
}

// Only PostgreSQL has a lock that tills share and a network between them.
INSTANTIATE_TEST_SUITE_P(Postgres, DrawerLockTest, ::testing::Values(::zivora::testing::Engine::Postgres),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
