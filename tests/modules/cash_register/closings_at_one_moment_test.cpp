// Eight stations closing their drawers in the same second on one PostgreSQL database: each counts its drawer once,
// holds the lock that every till's sale takes for one trip only, and stores the figures its own rows give.
#include <gtest/gtest.h>

#include <future>
#include <latch>

#include "cash_register_fixture.h"
#include "core/database/database_service.h"
#include "core/database/postgres_executor.h"
#include "modules/cash_register/repositories/cash_session_repository.h"
#include "support/kept_connection.h"

namespace zivora {
namespace {

using Money = test::CashRegisterTest::Money;

class ClosingsAtOneMomentTest : public test::CashRegisterTest {
 protected:
  static constexpr int kStations = 8;

  // One station's till, its own connection counting its trips, and its open session.
  struct Station {
    std::shared_ptr<PostgresExecutor> connection;
    std::unique_ptr<DatabaseService> database;
    CashSession session;
    double cash = 0;
  };
};

TEST_P(ClosingsAtOneMomentTest, EachClosingCountsOnceAndStoresWhatItsOwnRowsGive) {
  std::vector<Station> stations(kStations);
  double allCash = 0;
  for (int i = 0; i < kStations; ++i) {
    Station& station = stations[i];
    station.database = std::make_unique<DatabaseService>(store(), test::keepingConnection(station.connection));
    ASSERT_EQ(station.database->initDb(), std::nullopt);
    station.database->getSetting(QStringLiteral("shop_name"));
    station.database->shopTimeZone();  // as the station's sign-in reads it
    ASSERT_TRUE(station.connection);
    const app::CashSessionRepository sessions(*station.database);
    station.session = sessions.open(QStringLiteral("Caisse %1").arg(i + 1), user, 1000, now.addSecs(-60));
    const QString n = QString::number(i);
    add(Money::Sale, QStringLiteral("cash-") + n, "cash", 100 * (i + 1), now.addSecs(-30), station.session.id);
    add(Money::Sale, QStringLiteral("card-") + n, "card", 70, now.addSecs(-30), station.session.id);
    add(Money::DebtPayment, QStringLiteral("paid-") + n, "customer", 10 * (i + 1), now.addSecs(-20), station.session.id);
    sessions.addMovement(TakingId::fresh(), station.session.id, "out", QStringLiteral("Banque"), 50, user,
                         now.addSecs(-10));
    station.cash = 100 * (i + 1) + 10 * (i + 1) - 50;
    allCash += 100 * (i + 1);
  }

  std::latch start(kStations);
  std::vector<std::future<std::pair<app::CashSummary, qint64>>> closings;
  for (Station& station : stations) {
    closings.push_back(std::async(std::launch::async, [&] {
      const app::CashSessionRepository sessions(*station.database);
      start.arrive_and_wait();
      const qint64 before = station.connection->roundTrips();
      app::CashSummary closed = sessions.close(station.session.id, std::nullopt, 1000, 0, user, now);
      return std::pair(std::move(closed), station.connection->roundTrips() - before);
    }));
  }

  double countedCash = 0;
  const app::CashSessionRepository sessions(service());
  for (int i = 0; i < kStations; ++i) {
    SCOPED_TRACE(i);
    const auto [closed, trips] = closings[i].get();
    // The session, the closing's moment, the four money tables and the movements; then the block's one trip.
    EXPECT_EQ(trips, 8) << "counted once, before the lock, and written in one trip under it";
    EXPECT_EQ(closed.session.expectedCash, 1000 + stations[i].cash);
    const CashSession stored = sql::selectOne(database(), database().cashSessions(), "WHERE id = ?",
                                              {stations[i].session.id})
                                   .value();
    EXPECT_EQ(stored, closed.session) << "the figures stored are the ones given back";
    const app::CashSummary counted = sessions.summary(stored, now);
    EXPECT_EQ(counted.expected(), *stored.expectedCash) << "what the stored window's rows give";
    countedCash += counted.cashSales;
  }
  EXPECT_EQ(countedCash, allCash) << "each cash sale in one drawer";
}

// Only PostgreSQL lets several tills meet on one database.
INSTANTIATE_TEST_SUITE_P(Postgres, ClosingsAtOneMomentTest, ::testing::Values(::zivora::testing::Engine::Postgres),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
