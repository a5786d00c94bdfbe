// Takings of a till whose network to the shared PostgreSQL database the test holds or cuts: a block held past the
// till's bound and delivered afterwards, or cut off while it waits for the lock another till holds, is either stored
// and told stored, or not stored and told not stored; entered again, it counts once.
#include <gtest/gtest.h>

#include <QThread>
#include <QUuid>
#include <functional>
#include <future>

#include "core/database/commit_outcome_unknown.h"
#include "core/database/db_config.h"
#include "core/database/executor_factory.h"
#include "core/database/table_statements.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "support/delay_proxy.h"
#include "takings_fixture.h"

namespace zivora {
namespace {

using namespace std::chrono_literals;

const QString kStation = QStringLiteral("Caisse 9");
const QString kApplication = QStringLiteral("Zivora Pro - Caisse 9");

enum class Told { Stored, NotStored, Unknown };

// One taking of the till, written under the id given; its rows are in `table`.
struct Taking {
  const char* name;
  const char* table;
  std::function<void(const QString& id)> take;
};

class NetworkTakingsTest : public test::TakingsTest {
 protected:
  void SetUp() override {
    TakingsTest::SetUp();
    if (HasFatalFailure()) return;
    proxy_ = std::make_unique<test::DelayProxy>(postgres().config().port());
  }
  void TearDown() override {
    cashRegister_.reset();
    till_.reset();
    proxy_.reset();
    TakingsTest::TearDown();
  }

  // The till over the network, its time-outs shortened, with its cash session open.
  void openTill(PostgresTimeouts timeouts) {
    const DbConfig direct = postgres().config();
    const DbConfig viaNetwork(direct.host(), proxy_->port(), direct.database(), direct.username(), direct.password());
    till_ = std::make_unique<DatabaseService>(store(), [this, viaNetwork, timeouts](const LocalStore&) {
      std::shared_ptr<SqlExecutor> made = createPostgresExecutor(viaNetwork, kStation, timeouts);
      executor_ = std::dynamic_pointer_cast<PostgresExecutor>(made).get();
      return made;
    });
    ASSERT_EQ(till_->initDb(), std::nullopt);
    cashRegister_ = std::make_unique<app::CashRegisterService>(*till_, store(), [this] { return cashier; });
    cashRegister_->open(10000, cashier);
  }
  DatabaseService& till() { return *till_; }
  app::CashRegisterService& drawer() { return *cashRegister_; }
  test::DelayProxy& network() { return *proxy_; }

  static Told attempt(const Taking& taking, const QString& id) {
    try {
      taking.take(id);
      return Told::Stored;
    } catch (const CommitOutcomeUnknown&) {
      return Told::Unknown;
    } catch (const SqlError&) {
      return Told::NotStored;
    }
  }

  // The trips to the server that the taking costs, learnt from one taken under another id.
  qint64 tripsOf(const Taking& taking) {
    const qint64 before = executor_->roundTrips();
    taking.take(QUuid::createUuid().toString(QUuid::WithoutBraces));
    return executor_->roundTrips() - before;
  }

  qint64 storedUnder(const Taking& taking, const QString& id) {
    return *integer(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = ?").arg(QLatin1String(taking.table)), {id});
  }

  // Waits until the till has no connection on the server besides its current one: a connection it lost has ended,
  // after running what the network delivered to it late, or ended by the till.
  void waitForTheLostConnection() {
    for (int tries = 0; tries < 1000; ++tries) {
      if (*integer(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ?"), {kApplication}) <= 1) {
        return;
      }
      QThread::msleep(10);
    }
    ADD_FAILURE() << "the till's lost connection is still open on the server";
  }

  // What the till tells of the taking whose block the network held past its bound, and delivered afterwards, must be
  // what is stored; entered again, it counts once.
  void holdThenDeliver(const Taking& taking) {
    SCOPED_TRACE(taking.name);
    network().holdFrom(int(tripsOf(taking)));
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const Told told = attempt(taking, id);
    network().release();
    waitForTheLostConnection();
    expectToldAsStored(taking, id, told);
  }

  void expectToldAsStored(const Taking& taking, const QString& id, Told told) {
    EXPECT_NE(told, Told::Unknown) << "the till can always tell here";
    EXPECT_EQ(storedUnder(taking, id), told == Told::Stored ? 1 : 0);
    // Told not stored, the cashier enters it again, from the form that keeps its id.
    if (told == Told::NotStored) {
      EXPECT_EQ(attempt(taking, id), Told::Stored);
    }
    EXPECT_EQ(storedUnder(taking, id), 1);
  }

  // The till answers within 1.25 s; the server times a statement out after 1 s.
  static PostgresTimeouts hurried() {
    PostgresTimeouts timeouts;
    timeouts.statement = 1000ms;
    timeouts.grace = 250ms;
    return timeouts;
  }

  Taking movement() {
    return {"a cash movement", "cash_movements", [this](const QString& id) {
              drawer().addMovement(QStringLiteral("out"), QStringLiteral("Banque"), 5000, cashier, TakingId{id});
            }};
  }

  std::optional<app::Cashier> cashier = app::Cashier{"u1", "Samia", "cashier"};

 private:
  std::unique_ptr<test::DelayProxy> proxy_;
  std::unique_ptr<DatabaseService> till_;
  PostgresExecutor* executor_ = nullptr;
  std::unique_ptr<app::CashRegisterService> cashRegister_;
};

TEST_P(NetworkTakingsTest, ASaleOrACashMovementHeldOnTheNetworkPastTheTillsBoundIsToldAsItEnded) {
  openTill(hurried());
  addProduct(QStringLiteral("farine"), 100);
  const Taking takings[] = {
      {"a sale", "sales",
       [this](const QString& id) { till().saveSale(test::cashSale(id, {test::line(QStringLiteral("farine"), 1)})); }},
      movement(),
  };
  for (const Taking& taking : takings) holdThenDeliver(taking);
}

TEST_P(NetworkTakingsTest, EveryOtherTakingHeldOnTheNetworkPastTheTillsBoundIsToldAsItEnded) {
  openTill(hurried());
  addProduct(QStringLiteral("farine"), 100);
  service().saveSale(test::cashSale(QStringLiteral("sold"), {test::line(QStringLiteral("farine"), 5)}));

  const Taking takings[] = {
      {"a return", "returns",
       [this](const QString& id) {
         till().saveReturn(test::takingBack(id, QStringLiteral("sold"), {test::line(QStringLiteral("farine"), 1)}));
       }},
      {"a debt payment", "debt_payments",
       [this](const QString& id) {
         till().payDebt(QStringLiteral("customer"), debtId, QStringLiteral("u1"), QStringLiteral("Samia"), 100,
                        TakingId{id});
       }},
      {"a rental payment", "rental_payments",
       [this](const QString& id) {
         const app::RentalRepository rentals(till(), QStringLiteral("Samia"));
         ASSERT_EQ(rentals.addPayment(rentals.find(rentalId).value(), QStringLiteral("cash"), std::nullopt, 100, TakingId{id}),
                   app::RentalRepository::Outcome::Done);
       }},
      {"an event-order payment", "event_order_payments",
       [this](const QString& id) {
         const app::EventOrderRepository orders(till(), QStringLiteral("Samia"));
         ASSERT_EQ(orders.addPayment(orders.find(orderId).value(), 100, QStringLiteral("cash"), TakingId{id}),
                   app::EventOrderRepository::Outcome::Done);
       }},
  };
  for (const Taking& taking : takings) holdThenDeliver(taking);
}

TEST_P(NetworkTakingsTest, ACashMovementCutOffWhileItWaitsForAnotherTillsLockIsToldAsItEnded) {
  // Long enough for the lock to be waited for well past the cut.
  PostgresTimeouts timeouts;
  timeouts.statement = 10000ms;
  timeouts.grace = 1000ms;
  openTill(timeouts);
  const Taking taking = movement();
  // The other till is in the middle of a locked block.
  const std::shared_ptr<SqlExecutor> otherTill = postgres().connect();
  otherTill->begin();
  otherTill->execute(QStringLiteral("SELECT pg_advisory_xact_lock(727001)"));

  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  std::future<Told> told = std::async(std::launch::async, [&] { return attempt(taking, id); });
  bool waiting = false;
  for (int tries = 0; tries < 1000 && !waiting; ++tries) {
    waiting = *integer(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ? AND "
                                      "wait_event_type = 'Lock'"),
                       {kApplication}) == 1;
    if (!waiting) QThread::msleep(10);
  }
  ASSERT_TRUE(waiting) << "the movement's block waits for the lock";
  network().cutClients();
  const Told answer = told.get();
  otherTill->commit();
  waitForTheLostConnection();
  expectToldAsStored(taking, id, answer);
}

INSTANTIATE_TEST_SUITE_P(Postgres, NetworkTakingsTest, ::testing::Values(testing::Engine::Postgres),
                         testing::engineName);

}  // namespace
}  // namespace zivora
