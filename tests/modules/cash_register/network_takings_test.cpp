// Takings of the screens written by a till whose network to the shared PostgreSQL database fails: a block held past
// the till's bound and delivered afterwards, or cut off while it waits for the lock another till holds, is either
// stored and told stored, or not stored and told not stored; entered again, it counts once.
#include <gtest/gtest.h>

#include <future>

#include "modules/cash_register/controllers/cash_register_service.h"
#include "support/engine_fixture.h"
#include "support/network_till.h"
#include "takings_fixture.h"

namespace zivora {
namespace {

using namespace std::chrono_literals;

class NetworkTakingsTest : public test::NetworkTill {
 protected:
  void TearDown() override {
    drawer_.reset();
    NetworkTill::TearDown();
  }

  // The till over the network with its cash session open.
  void openDrawer(PostgresTimeouts timeouts) {
    openTill(timeouts);
    if (HasFatalFailure()) return;
    drawer_ = std::make_unique<app::CashRegisterService>(till(), store(), [this] { return cashier; });
    drawer_->open(10000, cashier);
  }

  Taking movement() {
    return {"a cash movement", "cash_movements", [this](const QString& id) {
              drawer_->addMovement(QStringLiteral("out"), QStringLiteral("Banque"), 5000, cashier, TakingId{id});
            }};
  }

  std::optional<app::Cashier> cashier = app::Cashier{"u1", "Samia", "cashier"};

 private:
  std::unique_ptr<app::CashRegisterService> drawer_;
};

TEST_P(NetworkTakingsTest, AMovementAPaymentOrANewRentalOrOrderWithItsFirstPaymentHeldOnTheNetworkIsToldAsItEnded) {
  openDrawer(hurried());
  const test::Payees payees = test::Payees::storedBy(service());
  const Taking takings[] = {
      movement(),
      {"a new rental with its first payment", "rentals",
       [this](const QString& id) {
         app::RentalDraft rental = test::Payees::rental();
         rental.firstPayment = 1000;
         app::RentalRepository(till(), QStringLiteral("Samia")).create(rental, TakingId{id});
       }},
      {"a new event order with its deposit", "event_orders",
       [this](const QString& id) {
         app::EventOrderDraft order = test::Payees::order();
         order.deposit = 1000;
         app::EventOrderRepository(till(), QStringLiteral("Samia")).save(order, TakingId{id});
       }},
      {"a rental payment", "rental_payments",
       [this, &payees](const QString& id) {
         const app::RentalRepository rentals(till(), QStringLiteral("Samia"));
         ASSERT_EQ(rentals.addPayment(rentals.find(payees.rentalId).value(), QStringLiteral("cash"), std::nullopt, 100,
                                      TakingId{id}),
                   app::RentalRepository::Outcome::Done);
       }},
      {"an event-order payment", "event_order_payments",
       [this, &payees](const QString& id) {
         const app::EventOrderRepository orders(till(), QStringLiteral("Samia"));
         ASSERT_EQ(orders.addPayment(orders.find(payees.orderId).value(), 100, QStringLiteral("cash"), TakingId{id}),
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
  openDrawer(timeouts);
  const Taking taking = movement();
  // The other till is in the middle of a locked block.
  const std::shared_ptr<SqlExecutor> otherTill = postgres().connect();
  otherTill->begin();
  otherTill->execute(QStringLiteral("SELECT pg_advisory_xact_lock(727001)"));

  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  std::future<Told> told = std::async(std::launch::async, [&] { return attempt(taking, id); });
  bool waiting = false;
  for (int tries = 0; tries < 1000 && !waiting; ++tries) {
    // Only this test's database: another test program may run a till of the same name at the same time.
    waiting = *integer(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ? AND "
                                      "datname = current_database() AND wait_event_type = 'Lock'"),
                       {application}) == 1;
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
