// Two tills of one station on one database of either engine: once one till closed the cash session, every taking that
// the other till would stamp with it (debt payments, event-order payments, rental payments, cash movements) is
// refused as a sale is, writes nothing and leaves the closed drawer as it was counted; in the session opened next it
// goes through and counts there.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <latch>

#include "core/database/database_service.h"
#include "core/database/postgres_executor.h"
#include "core/database/sale_refused.h"
#include "core/database/table_statements.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/event_orders/repositories/event_order_repository.h"
#include "modules/rentals/repositories/rental_repository.h"
#include "support/two_tills_fixture.h"

namespace zivora {
namespace {

using app::CashRegisterService;
using app::EventOrderRepository;
using app::RentalRepository;

class ClosedSessionTakingsTest : public test::TwoTillsTest {
 protected:
  void SetUp() override {
    TwoTillsTest::SetUp();
    if (HasFatalFailure()) return;
    tillA = std::make_unique<CashRegisterService>(service(), store(), [this] { return user; });
    tillB = std::make_unique<CashRegisterService>(otherTill(), store(), [this] { return user; });
  }

  // Till A opens the drawer; till B, of the same station, closes it; till A still holds it.
  CashSession openedThenClosedElsewhere() {
    const CashSession session = tillA->open(1000, user);
    EXPECT_EQ(tillB->reload(), session);
    tillB->close(std::nullopt, 1000, 0, user);
    EXPECT_EQ(service().activeCashSessionId(), session.id) << "till A does not know yet";
    return session;
  }

  // A closed session's stored figure and its figures read again agree: nothing reached it after its count.
  void expectCountedAsClosed(const QString& sessionId) {
    const CashSession closed =
        sql::selectOne(database(), database().cashSessions(), "WHERE id = ?", {sessionId}).value();
    ASSERT_TRUE(closed.closedAt && closed.expectedCash);
    EXPECT_EQ(tillA->summary(closed).expected(), *closed.expectedCash);
  }

  // What the takings below can write: their rows, the debts' paid parts and the orders' statuses.
  QStringList stored() {
    QStringList facts;
    for (const char* query :
         {"SELECT COUNT(*) FROM debt_payments", "SELECT COUNT(*) FROM event_orders", "SELECT COUNT(*) FROM rentals",
          "SELECT COUNT(*) FROM event_order_payments", "SELECT COUNT(*) FROM rental_payments",
          "SELECT COUNT(*) FROM rental_items", "SELECT COUNT(*) FROM cash_movements",
          "SELECT SUM(paid_amount) FROM customer_debts", "SELECT SUM(paid_amount) FROM supplier_debts",
          "SELECT MIN(status) || MAX(status) FROM event_orders"}) {
      database().executor().run(QString::fromLatin1(query), {},
                                [&](const ResultRow& row) { facts << QString::fromLatin1(query) + " = " + row.text(0); });
    }
    return facts;
  }

  QString eventOrder(double total) {
    app::EventOrderDraft draft;
    draft.customerName = QStringLiteral("Nadia");
    draft.dueAt = QDateTime::currentDateTime().addDays(2);
    draft.total = total;
    draft.lines = {{std::nullopt, QStringLiteral("Gâteau"), 1, total, std::nullopt}};
    return orders().save(draft);
  }

  app::RentalDraft rentalDraft(double firstPayment) const {
    app::RentalDraft draft;
    draft.customerName = QStringLiteral("Lina");
    draft.startDate = QDateTime::currentDateTime().addDays(-1);
    draft.dueDate = QDateTime::currentDateTime().addDays(3);
    draft.totalPrice = 3000;
    draft.firstPayment = firstPayment;
    draft.lines = {{std::nullopt, QStringLiteral("Robe"), 1, 3000}};
    return draft;
  }

  EventOrderRepository orders() { return EventOrderRepository(service(), QStringLiteral("Samia")); }
  RentalRepository rentals() { return RentalRepository(service(), QStringLiteral("Samia")); }

  std::optional<app::Cashier> user = app::Cashier{"u1", "Samia", "cashier"};
  std::unique_ptr<CashRegisterService> tillA;
  std::unique_ptr<CashRegisterService> tillB;
};

TEST_P(ClosedSessionTakingsTest, EveryTakingIntoASessionClosedOnAnotherTillIsRefusedAsASaleIs) {
  for (const char* debt : {"cd", "sd"}) {
    const bool customer = debt == std::string_view("cd");
    if (customer) {
      service().saveCustomerDebt(CustomerDebtsCompanion::insert({.id = debt, .customerId = "c", .customerName = "Karim",
                                                                 .amount = 1000.0, .isPaid = false,
                                                                 .dueDate = QDateTime::currentDateTime(),
                                                                 .createdAt = QDateTime::currentDateTime()}));
    } else {
      service().saveSupplierDebt(SupplierDebtsCompanion::insert({.id = debt, .supplierName = "Grossiste",
                                                                 .amount = 1000.0, .isPaid = false,
                                                                 .dueDate = QDateTime::currentDateTime(),
                                                                 .createdAt = QDateTime::currentDateTime()}));
    }
  }
  const QString paid = eventOrder(5000);
  const QString delivered = eventOrder(2000);
  const QString rented = rentals().create(rentalDraft(0));
  app::EventOrderDraft withDeposit;
  withDeposit.customerName = QStringLiteral("Omar");
  withDeposit.dueAt = QDateTime::currentDateTime().addDays(3);
  withDeposit.total = 900;
  withDeposit.deposit = 500;

  const struct {
    const char* name;
    std::function<void()> take;
    // On a shared database, the trips to the server of a taking made alone, where it is told.
    std::optional<qint64> trips = std::nullopt;
  } takings[] = {
      // The debt read under the lock (BEGIN and the lock with it); the debt, the payment and COMMIT.
      {"a customer debt payment", [&] { service().payDebt("customer", "cd", "u1", "Samia", 300); }, 2},
      {"a supplier debt payment", [&] { service().payDebt("supplier", "sd", "u1", "Samia", 400); }, 2},
      {"an event order's deposit", [&] { orders().save(withDeposit); }},
      {"an event order payment", [&] { orders().addPayment(orders().find(paid).value(), 2000, "cash"); }},
      {"the balance taken at an event order's hand-over",
       [&] { orders().deliver(orders().find(delivered).value(), "cash", 2000); }},
      {"a rental payment", [&] { rentals().addPayment(rentals().find(rented).value(), "cash", std::nullopt, 1000); }},
      {"a new rental's first payment", [&] { rentals().create(rentalDraft(700)); }},
      // BEGIN, the lock, the movement and COMMIT.
      {"a cash movement", [&] { tillA->addMovement("in", "Monnaie", 100, user); }, 1},
  };
  const CashSession closed = openedThenClosedElsewhere();
  const QString saleMessage = SaleRefused(SaleRefused::Reason::ClosedCashSession).what();
  for (const auto& taking : takings) {
    SCOPED_TRACE(taking.name);
    service().setActiveCashSessionId(closed.id);  // as till A held it before it heard of the closing
    const QStringList before = stored();
    try {
      taking.take();
      ADD_FAILURE() << "taken into the closed session";
    } catch (const SaleRefused& refusal) {
      EXPECT_EQ(refusal.what(), saleMessage);
    }
    EXPECT_EQ(stored(), before);
    expectCountedAsClosed(closed.id);
  }

  // Till A reads its session again, finds none, opens the next one: each taking then counts in it.
  // On a shared database its session is checked by the taking's own insert, and the block waits on
  // the server only where it must read before it writes.
  EXPECT_EQ(tillA->reload(), std::nullopt);
  const CashSession next = tillA->open(200, user);
  const auto* shared = dynamic_cast<const PostgresExecutor*>(&database().executor());
  for (const auto& taking : takings) {
    SCOPED_TRACE(taking.name);
    const qint64 before = shared ? shared->roundTrips() : 0;
    taking.take();
    if (shared && taking.trips) {
      EXPECT_EQ(shared->roundTrips() - before, *taking.trips);
    }
  }
  const app::CashSummary summary = tillA->summary(next);
  EXPECT_EQ(summary.debtCollections, 300) << "a supplier's is not the drawer's";
  EXPECT_EQ(summary.orderCash, 500 + 2000 + 2000);
  EXPECT_EQ(summary.rentalCash, 1000 + 700);
  EXPECT_EQ(summary.cashIn(), 100);
  EXPECT_EQ(summary.expected(), 200 + 300 + 4500 + 1700 + 100);
  expectCountedAsClosed(closed.id);
}

// The closing and a taking meet at the same moment: either the taking comes first and is in the count, or the closing
// comes first and the taking is refused; never a taking stamped with the session after its count.
TEST_P(ClosedSessionTakingsTest, ATakingAndTheClosingAtTheSameMomentNeverLeaveTheCountBehind) {
  int refused = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const CashSession session = tillA->open(0, user);
    ASSERT_EQ(tillB->reload(), session);
    std::latch start(2);
    auto closing = std::async(std::launch::async, [&] {
      start.arrive_and_wait();
      tillB->close(std::nullopt, 0, 0, user);
    });
    auto taking = std::async(std::launch::async, [&] {
      start.arrive_and_wait();
      try {
        rentals().create(rentalDraft(700));
        return false;
      } catch (const SaleRefused&) {
        return true;
      }
    });
    closing.get();
    refused += taking.get() ? 1 : 0;
    expectCountedAsClosed(session.id);
    ASSERT_EQ(tillA->reload(), std::nullopt);
  }
  std::printf("takings refused by a closing first: %d of 12\n", refused);
}

ZIVORA_ON_BOTH_ENGINES(ClosedSessionTakingsTest);

}  // namespace
}  // namespace zivora
