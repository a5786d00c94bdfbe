// Takings of the storage core written by a till whose network to the shared PostgreSQL database holds their block past
// the till's bound and delivers it afterwards: each is either stored and told stored, or not stored and told not
// stored; entered again, it counts once.
#include <gtest/gtest.h>

#include "core/database/lost_session_of_earlier_user.h"
#include "core/utils/background_failure.h"
#include "support/engine_fixture.h"
#include "support/network_till.h"

namespace zivora {
namespace {

class NetworkTakingsTest : public test::NetworkTill {
 protected:
  Taking aSale() {
    return {"a sale", "sales", [this](const QString& id) {
              till().saveSale(test::cashSale(id, {test::line(QStringLiteral("farine"), 1)}));
            }};
  }

  // Attempts `sale` while the network holds its block and refuses new connections, so that the till cannot look for
  // it: the attempt is told unknown. Gives the attempt's id; the network takes connections again.
  QString attemptLeftUnknown(const Taking& sale) {
    network().holdFrom(int(tripsOf(sale)));
    network().refuseNew(true);
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    EXPECT_EQ(attempt(sale, id), Told::Unknown);
    network().refuseNew(false);
    return id;
  }
};

TEST_P(NetworkTakingsTest, ASaleAReturnOrADebtPaymentHeldOnTheNetworkIsToldAsItEnded) {
  openTill(hurried());
  addProduct(QStringLiteral("farine"), 100);
  service().saveSale(test::cashSale(QStringLiteral("sold"), {test::line(QStringLiteral("farine"), 5)}));
  addCustomerDebt(QStringLiteral("debt"), 1000);
  const Taking takings[] = {
      aSale(),
      {"a return", "returns",
       [this](const QString& id) {
         till().saveReturn(test::takingBack(id, QStringLiteral("sold"), {test::line(QStringLiteral("farine"), 1)}));
       }},
      {"a debt payment", "debt_payments",
       [this](const QString& id) {
         till().payDebt(QStringLiteral("customer"), QStringLiteral("debt"), QStringLiteral("u1"), QStringLiteral("Samia"),
                        100, TakingId{id});
       }},
  };
  for (const Taking& taking : takings) holdThenDeliver(taking);
}

// The till could not look for the sale it lost (the server was out of reach) and reopens its database: the reopened
// database still ends the lost connection's server process before it looks, so that the sale, delivered late by the
// network, is not stored after the till found it absent.
TEST_P(NetworkTakingsTest, ASaleLostBeforeTheDatabaseIsReopenedIsStillEndedBeforeItIsLookedFor) {
  openTill(hurried());
  addProduct(QStringLiteral("farine"), 100);
  const Taking sale = aSale();
  const QString id = attemptLeftUnknown(sale);
  ASSERT_EQ(till().initDb(), std::nullopt);

  EXPECT_FALSE(till().storedSale(id).has_value());
  network().release();
  waitForTheLostConnection();
  EXPECT_EQ(storedUnder(sale, id), 0);
}

// The till is closed and started again while a sale is being checked, and the same goods are sold again: the started
// till ends the lost connection's server process before it writes anything, so that the first sale, delivered late by
// the network, is not stored beside the second.
TEST_P(NetworkTakingsTest, ASaleBeingCheckedWhenTheTillRestartsIsNotStoredBesideTheSameGoodsSoldAgain) {
  openTill(hurried());
  addProduct(QStringLiteral("farine"), 100);
  const Taking sale = aSale();
  const QString lost = attemptLeftUnknown(sale);
  restartTill();
  if (HasFatalFailure()) return;

  const QString again = QUuid::createUuid().toString(QUuid::WithoutBraces);
  EXPECT_EQ(attempt(sale, again), Told::Stored);
  network().release();
  waitForTheLostConnection();
  EXPECT_EQ(storedUnder(sale, lost), 0);
  EXPECT_EQ(storedUnder(sale, again), 1);
}

// The till's settings name another role on the same server while a sale is being checked: the server hides the lost
// session's start from that role, so that the session cannot be told apart from another given the same id. The
// look-up then says nothing rather than "absent", until the session has ended, and the till says so in French rather
// than that the database is out of reach; it then finds the sale that the network delivered late.
TEST_P(NetworkTakingsTest, ASaleLostUnderAnotherRoleIsNeverFoundAbsentWhileItsSessionIsListed) {
  openTill(hurried());
  addProduct(QStringLiteral("farine"), 100);
  const std::shared_ptr<SqlExecutor> admin = postgres().connect();
  const QString role = QStringLiteral("zt_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
  admin->execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
  const struct Dropped {
    SqlExecutor& admin;
    QString role;
    ~Dropped() {
      try {
        admin.execute(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE usename = '%1'")
                          .arg(role));
        admin.execute(QStringLiteral("DROP OWNED BY %1").arg(role));
        admin.execute(QStringLiteral("DROP ROLE %1").arg(role));
      } catch (const SqlError& error) {
        ADD_FAILURE() << "cannot drop " << role.toStdString() << ": " << error.what();
      }
    }
  } dropped{*admin, role};
  admin->execute(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1").arg(role));
  const Taking sale = aSale();
  const QString id = attemptLeftUnknown(sale);
  becomeRole(role);
  if (HasFatalFailure()) return;

  // The server process of the lost session, which the administrator sees.
  const std::optional<qint64> lost = integer(
      QStringLiteral("SELECT pid FROM pg_stat_activity WHERE application_name = ? AND usename <> ? AND "
                     "datname = current_database()"),
      {application, role});
  ASSERT_TRUE(lost.has_value());
  try {
    till().storedSale(id);
    ADD_FAILURE() << "the lost session is listed, and the sale may still be stored";
  } catch (const SqlError&) {
    const BackgroundFailure failure(std::current_exception());
    EXPECT_TRUE(failure.outOfReach()) << "what the lost session was sending may still be stored";
    EXPECT_EQ(failure.message(), LostSessionOfEarlierUser(int(*lost)).message());
  }
  network().release();
  waitForTheLostConnection();
  EXPECT_EQ(storedUnder(sale, id), 1);
  EXPECT_TRUE(till().storedSale(id).has_value());
}

INSTANTIATE_TEST_SUITE_P(Postgres, NetworkTakingsTest, ::testing::Values(testing::Engine::Postgres),
                         testing::engineName);

}  // namespace
}  // namespace zivora
