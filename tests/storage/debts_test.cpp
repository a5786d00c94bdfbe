// Customer and supplier debts and their payments: lists, what a customer owes, and payment writes
// that keep each debt's paid part and paid flag in step, also between two tills at once.
#include <gtest/gtest.h>

#include <QUuid>
#include <atomic>
#include <latch>
#include <thread>

#include "core/database/debt_payment_refused.h"
#include "core/database/table_statements.h"
#include "support/opened_service_fixture.h"

namespace zivora {
namespace {

using Reason = DebtPaymentRefused::Reason;

// Most tests write through the service and read the debt back with a plain select on its table. A
// wrong figure therefore shows up in the stored row itself, even if the service's own reads would
// have hidden it.
class DebtsTest : public test::OpenedServiceTest {
 protected:
  // Stores a debt with an optional paid part that has no payment row behind it. isPaid is written
  // as false whatever `paid` is, so a test that expects true must get there through a payment or a
  // recomputation. The name stays "Karim" for other customer ids too, so tests tell customers
  // apart by customerId.
  void addCustomerDebt(const QString& id, double amount, double paid = 0, const QString& customerId = "karim",
                       const QDateTime& createdAt = at(2024, 3, 1)) {
    CustomerDebtsCompanion debt = CustomerDebtsCompanion::insert({.id = id,
                                                                  .customerId = customerId,
                                                                  .customerName = "Karim",
                                                                  .amount = amount,
                                                                  .isPaid = false,
                                                                  .dueDate = at(2024, 4, 1),
                                                                  .createdAt = createdAt});
    // Left unset for 0, so the row is stored as a debt whose caller gave no paid part. The sums in
    // the listing test count such a debt as wholly owed.
    if (paid != 0) debt.paidAmount = paid;
    service().saveCustomerDebt(debt);
  }
  // There is no `paid` parameter here: a supplier debt gets its paid part through payments or
  // addSupplierDebtPayment.
  void addSupplierDebt(const QString& id, double amount, const QDateTime& createdAt = at(2024, 3, 1)) {
    service().saveSupplierDebt(SupplierDebtsCompanion::insert({.id = id,
                                                               .supplierName = "Grossiste",
                                                               .amount = amount,
                                                               .description = "Farine",
                                                               .isPaid = false,
                                                               .dueDate = at(2024, 4, 1),
                                                               .createdAt = createdAt}));
  }
  // value() throws when no row has this id, so a missing debt ends the test instead of being
  // compared as an empty one.
  CustomerDebt customerDebt(const QString& id) {
    return sql::selectOne(database(), database().customerDebts(), "WHERE id = ?", {id}).value();
  }
  SupplierDebt supplierDebt(const QString& id) {
    return sql::selectOne(database(), database().supplierDebts(), "WHERE id = ?", {id}).value();
  }
  // The type is part of the debt's identity: the same id under "supplier" is looked up among
  // supplier debts. The user is fixed, and the test that checks processedBy and processedByName
  // relies on these two values.
  void pay(const QString& debtId, double amount, const QString& type = "customer") {
    service().payDebt(type, debtId, "u1", "Samia", amount);
  }
  // Runs the call, expecting it refused for that reason.
  static void expectRefused(const std::function<void()>& call, Reason reason) {
    // Another exception type is not caught here and fails the test as an unexpected throw. A call
    // that returns normally reaches ADD_FAILURE, so silence does not count as a refusal.
    try {
      call();
      ADD_FAILURE() << "the payment was accepted";
    } catch (const DebtPaymentRefused& refused) {
      EXPECT_EQ(refused.reason(), reason) << refused.what();
    }
  }
  // Counts the payments of both debt types together, so 0 means that no debt at all received a
  // row. The cast to a signed type lets tests compare it with plain integers.
  qint64 paymentRows() { return qint64(sql::select(database(), database().debtPayments()).size()); }
};

TEST_P(DebtsTest, EveryOperationNeedsAnOpenDatabase) {
  // Shares the fixture's store, but initDb() is not called on it, so it has no open database of
  // its own.
  DatabaseService closed(store());
  const QDateTime now = QDateTime::currentDateTime();
  // Empty companions are enough, because a call on a closed service has to stop before it could
  // write them.
  const CustomerDebtsCompanion customerDebt;
  const SupplierDebtsCompanion supplierDebt;
  // Each call is wrapped in its own lambda so that one failing does not keep the next from being
  // tried. A new debt operation on the service belongs in this list too.
  test::expectEachNeedsTheDatabase({
      [&] { closed.getCustomerDebts(false); },
      [&] { closed.getCustomerDebtsForCustomer("c"); },
      [&] { closed.getCustomerDebtRemaining("c"); },
      [&] { closed.getCustomerDebtTotal("c"); },
      [&] { closed.saveCustomerDebt(customerDebt); },
      [&] { closed.updateCustomerDebt("d", now); },
      [&] { closed.deleteCustomerDebt("d"); },
      [&] { closed.getUnpaidDebtCounts(); },
      [&] { closed.getSupplierDebts(true); },
      [&] { closed.saveSupplierDebt(supplierDebt); },
      [&] { closed.updateSupplierDebt("d", "", now, 1); },
      [&] { closed.deleteSupplierDebt("d"); },
      [&] { closed.getDebtPayments("customer", "d"); },
      [&] { closed.payDebt("customer", "d", "u", "n", 1); },
      [&] { closed.saveDebtPayment("p", "customer", "d", "u", "n", 1); },
      [&] { closed.addCustomerDebtPayment("d", 1); },
      [&] { closed.addSupplierDebtPayment("d", 1); },
      [&] { closed.updateDebtPayment("p", 1); },
      [&] { closed.deleteDebtPayment("p"); },
  });
}

// These calls move the debt's own paid part and add no payment row, which is why the row count at
// the end is still 0.
TEST_P(DebtsTest, AddingAPaidAmountCapsThePaidPartAtTheDebtsAmount) {
  addCustomerDebt("debt", 1000, 600);
  // 600 + 600 would make 1200; the paid part stops at 1000, and reaching the amount also sets the
  // paid flag.
  service().addCustomerDebtPayment("debt", 600);
  EXPECT_EQ(customerDebt("debt").paidAmount, 1000);
  EXPECT_TRUE(customerDebt("debt").isPaid);

  addSupplierDebt("owed", 500);
  // One centime short of 500 still leaves the debt unpaid: the flag follows the exact amount in
  // centimes, with no tolerance of a whole centime.
  service().addSupplierDebtPayment("owed", 499.99);
  EXPECT_EQ(supplierDebt("owed").paidAmount, 499.99);
  EXPECT_FALSE(supplierDebt("owed").isPaid);
  // An id that matches no debt is accepted without an exception, unlike payDebt, which refuses it
  // as UnknownDebt.
  service().addSupplierDebtPayment("no such debt", 10);
  EXPECT_EQ(paymentRows(), 0);
}

TEST_P(DebtsTest, APaymentOfWhatRemainsPaysTheDebtAndKeepsItsRow) {
  addCustomerDebt("debt", 1000, 600);
  // Set before paying, because the payment is stamped with the session active at the moment it is
  // written.
  service().setActiveCashSessionId("session-7");

  // 600 more than the 400 still owed would overpay: nothing is written.
  try {
    pay("debt", 600);
    ADD_FAILURE() << "the overpayment was accepted";
  } catch (const DebtPaymentRefused& refused) {
    EXPECT_EQ(refused.reason(), Reason::AboveRemaining);
    EXPECT_EQ(refused.remaining(), 400);
    // The whole sentence is compared, so the decimal comma, the two decimals and the currency are
    // part of what is checked.
    EXPECT_STREQ(refused.what(), "Le montant dépasse le reste à payer (400,00 DA).");
  }
  // Neither half of the write may survive the refusal: a changed paid part without a row, or a row
  // without a changed paid part, would put the two out of step.
  EXPECT_EQ(customerDebt("debt").paidAmount, 600);
  EXPECT_EQ(paymentRows(), 0);

  // The payment's time is bracketed in whole seconds, so the check does not depend on the
  // fractions of a second an engine keeps.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  pay("debt", 400);
  const qint64 after = QDateTime::currentSecsSinceEpoch();
  EXPECT_EQ(customerDebt("debt").paidAmount, 1000);
  EXPECT_TRUE(customerDebt("debt").isPaid);
  const std::vector<DebtPayment> payments = service().getDebtPayments("customer", "debt");
  // ASSERT rather than EXPECT, since front() on an empty list would be undefined behaviour.
  ASSERT_EQ(payments.size(), 1u);
  const DebtPayment& payment = payments.front();
  // The id is made by the service, as payDebt takes none; a random UUID lets several tills create
  // payments without agreeing on numbers.
  EXPECT_EQ(QUuid(payment.id).version(), QUuid::Random);
  EXPECT_EQ(payment.debtType, "customer");
  EXPECT_EQ(payment.amount, 400);
  EXPECT_EQ(payment.description, std::nullopt);
  EXPECT_EQ(payment.processedBy, "u1");
  EXPECT_EQ(payment.processedByName, "Samia");
  EXPECT_EQ(payment.cashSessionId, "session-7");
  EXPECT_GE(payment.createdAt.toSecsSinceEpoch(), before);
  EXPECT_LE(payment.createdAt.toSecsSinceEpoch(), after);
}

// One payment that must be refused; `type` and `debtId` together name the debt.
struct RefusalCase {
  const char* name;
  const char* type;
  const char* debtId;
  double amount;
  Reason reason;
};

// The debt has 400 left, and amounts are judged after rounding to centimes. 0.004 becomes 0
// centimes and is not positive; 400.006 becomes 40001 centimes against 40000 left and is too much.
TEST_P(DebtsTest, PaymentsThatNameNoDebtOrThatItCannotTakeAreRefused) {
  addCustomerDebt("debt", 1000, 600);
  const RefusalCase cases[] = {
      {"an unknown debt", "customer", "no such debt", 10, Reason::UnknownDebt},
      {"a customer debt's id as a supplier debt", "supplier", "debt", 10, Reason::UnknownDebt},
      {"nothing", "customer", "debt", 0, Reason::NotPositive},
      {"a negative amount", "customer", "debt", -5, Reason::NotPositive},
      {"less than half a centime", "customer", "debt", 0.004, Reason::NotPositive},
      {"a centime above what remains", "customer", "debt", 400.01, Reason::AboveRemaining},
      {"just over half a centime above", "customer", "debt", 400.006, Reason::AboveRemaining},
  };
  // The cases share one debt, which works because a refusal leaves its paid part at 600: a payment
  // that slipped through would change what remains for the cases after it.
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectRefused([&] { pay(c.debtId, c.amount, c.type); }, c.reason);
  }
  EXPECT_EQ(paymentRows(), 0);
  EXPECT_EQ(customerDebt("debt").paidAmount, 600);

  // Less than half a centime above what remains is rounding.
  pay("debt", 400.004);
  // 400.004 rounds to 40000 centimes, so the paid part lands on exactly 1000 and not on 1000.004.
  EXPECT_EQ(customerDebt("debt").paidAmount, 1000);
  EXPECT_TRUE(customerDebt("debt").isPaid);
  // With nothing left to pay, even one centime is above what remains; a paid debt has no refusal
  // reason of its own.
  expectRefused([&] { pay("debt", 0.01); }, Reason::AboveRemaining);
}

// Adding 0.1 ten times as doubles gives 0.9999999999999999, which is below 1 and would leave the
// debt unpaid for good. Summed as 10 centimes each, the payments give 100 centimes, exactly one
// dinar.
TEST_P(DebtsTest, MoneyAddsUpInCentimesSoTenPaymentsOfTenCentimesPayOneDinar) {
  addSupplierDebt("owed", 1);
  for (int i = 0; i < 10; ++i) pay("owed", 0.1, "supplier");
  EXPECT_TRUE(supplierDebt("owed").isPaid);
  EXPECT_EQ(supplierDebt("owed").paidAmount, 1);
  EXPECT_EQ(service().getDebtPayments("supplier", "owed").size(), 10u);
}

TEST_P(DebtsTest, ChangingOrDeletingAPaymentRecomputesTheDebtFromItsPayments) {
  // Two payments of 600 on a debt of 1000, as stored before payments were bounded.
  for (const char* debt : {"deleted", "changed"}) {
    // Each half of the test has its own debt, so the deletion on one cannot influence the edit on
    // the other.
    addCustomerDebt(debt, 1000);
    for (const char* payment : {"p1", "p2"}) {
      // saveDebtPayment accepts the second 600 although 400 remain, where payDebt would refuse it.
      // That is how the test gets 1200 of payments on a debt of 1000.
      service().saveDebtPayment(QStringLiteral("%1-%2").arg(debt, payment), "customer", debt, "u1", "Samia", 600);
    }
  }
  // Recomputing gives the 600 of the payment that is left. Subtracting 600 from a paid part capped
  // at 1000 would have given 400, which no longer matches the rows.
  service().deleteDebtPayment("deleted-p1");
  EXPECT_EQ(customerDebt("deleted").paidAmount, 600);
  EXPECT_FALSE(customerDebt("deleted").isPaid);

  // The other payment leaves 400 owing: that is all an edit may bring.
  expectRefused([&] { service().updateDebtPayment("changed-p1", 1200); }, Reason::AboveRemaining);
  expectRefused([&] { service().updateDebtPayment("changed-p1", 0); }, Reason::NotPositive);
  // 400 + 600 from the other payment is exactly 1000, the highest value this edit may take.
  service().updateDebtPayment("changed-p1", 400);
  EXPECT_EQ(customerDebt("changed").paidAmount, 1000);
  EXPECT_TRUE(customerDebt("changed").isPaid);

  // Payment ids that do not exist change nothing and report nothing.
  service().updateDebtPayment("no such payment", 5);
  service().deleteDebtPayment("no such payment");
  // Four payments were saved and one deleted; the refused edits and the unknown ids left the count
  // alone.
  EXPECT_EQ(paymentRows(), 3);
}

TEST_P(DebtsTest, DeletingTheOnlyPaymentOfAPaidDebtMakesItUnpaidWithNothingPaid) {
  addCustomerDebt("debt", 1000);
  pay("debt", 1000);
  ASSERT_TRUE(customerDebt("debt").isPaid);
  // The id is read back from the service because payDebt generated it. The recomputation then runs
  // over no rows at all, which has to give 0 and not a missing value.
  service().deleteDebtPayment(service().getDebtPayments("customer", "debt").front().id);
  EXPECT_EQ(customerDebt("debt").paidAmount, 0);
  EXPECT_FALSE(customerDebt("debt").isPaid);

  // A debt of nothing is paid at its first recomputation.
  addCustomerDebt("nothing owed", 0);
  // The stray payment exists to be deleted, since it is the deletion that triggers a
  // recomputation. With 0 paid of 0 owed, the debt counts as paid.
  service().saveDebtPayment("stray", "customer", "nothing owed", "u1", "Samia", 5);
  service().deleteDebtPayment("stray");
  EXPECT_TRUE(customerDebt("nothing owed").isPaid);
  EXPECT_EQ(customerDebt("nothing owed").paidAmount, 0);
}

TEST_P(DebtsTest, AnEditedPaymentKeepsItsCashSessionStamp) {
  addCustomerDebt("debt", 1000);
  // Paid before a session is set, so the payment carries no stamp.
  pay("debt", 100);
  const QString id = service().getDebtPayments("customer", "debt").front().id;
  // A session opened after the payment must not claim it when the amount is edited: the stamp says
  // where the money was counted, so the edited row still has none.
  service().setActiveCashSessionId("session-9");
  service().updateDebtPayment(id, 200);
  const DebtPayment payment = service().getDebtPayments("customer", "debt").front();
  EXPECT_EQ(payment.amount, 200);
  EXPECT_EQ(payment.cashSessionId, std::nullopt);
  EXPECT_EQ(customerDebt("debt").paidAmount, 200);
}

TEST_P(DebtsTest, APaymentCountedInAClosedCashSessionIsNeitherChangedNorDeleted) {
  // One session closed at 18:00, one still open; payments stamped with each, and unstamped ones
  // inside and outside the closed session's window.
  const auto session = [&](const QString& id, const QDateTime& openedAt, std::optional<QDateTime> closedAt) {
    // Sessions are written straight to the table so that their opening and closing times can be
    // fixed dates.
    sql::insert(database(), database().cashSessions(),
                CashSessionsCompanion::insert({.id = id, .number = 1, .openedAt = openedAt, .openingFloat = 0.0}));
    // Without a closing time the row keeps no closedAt, which is what makes the session open.
    if (!closedAt) return;
    CashSessionsCompanion closing;
    closing.closedAt = *closedAt;
    sql::update(database(), database().cashSessions(), closing, "id = ?", {id});
  };
  session("closed", at(2024, 3, 2, 8), at(2024, 3, 2, 18));
  session("open", at(2024, 3, 3, 8), std::nullopt);
  addCustomerDebt("debt", 10000);
  // A stamp outranks the time. "stamped closed" was created on 3 March, outside the closed
  // session's window, and is still locked; "stamped open" falls inside that window and is free.
  // Without a stamp the time decides, closing moment included: 18:00:00 is locked and 18:00:01 is
  // not.
  const struct {
    const char* payment;
    std::optional<QString> sessionId;
    QDateTime createdAt;
    bool locked;
  } cases[] = {
      {"stamped closed", "closed", at(2024, 3, 3, 9), true},
      {"stamped open", "open", at(2024, 3, 2, 9), false},
      {"unstamped inside", std::nullopt, at(2024, 3, 2, 18), true},
      {"unstamped after", std::nullopt, at(2024, 3, 2, 18, 0, 1), false},
  };
  for (const auto& c : cases) {
    // Inserted directly, because a payment made through payDebt would get the current time and the
    // active session. The four payments total 400 of 10000, so no edit below can be refused for
    // its amount.
    sql::insert(database(), database().debtPayments(),
                DebtPaymentsCompanion::insert({.id = c.payment,
                                               .debtType = "customer",
                                               .debtId = "debt",
                                               .amount = 100.0,
                                               .createdAt = c.createdAt,
                                               .cashSessionId = c.sessionId}));
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payment);
    if (c.locked) {
      expectRefused([&] { service().updateDebtPayment(c.payment, 50); }, Reason::ClosedCashSession);
      expectRefused([&] { service().deleteDebtPayment(c.payment); }, Reason::ClosedCashSession);
      // The row must still hold 100: a refused edit may not leave 50 behind, nor may a refused
      // deletion remove it.
      EXPECT_TRUE(sql::selectOne(database(), database().debtPayments(), "WHERE id = ? AND amount = 100", {c.payment}));
    } else {
      // Editing comes first, as the deletion takes away the row that the edit needs.
      service().updateDebtPayment(c.payment, 50);
      service().deleteDebtPayment(c.payment);
      EXPECT_FALSE(sql::selectOne(database(), database().debtPayments(), "WHERE id = ?", {c.payment}));
    }
  }
}

TEST_P(DebtsTest, EditingASupplierDebtRecomputesItsPaidPartFromItsPayments) {
  addSupplierDebt("raised", 1000);
  pay("raised", 1000, "supplier");
  // Raising the amount reopens a paid debt: 1000 paid of 1500 is no longer all of it, so the flag
  // must go back to false.
  service().updateSupplierDebt("raised", "", at(2024, 5, 1), 1500);
  const SupplierDebt raised = supplierDebt("raised");
  EXPECT_EQ(raised.amount, 1500);
  // An empty description replaces "Farine"; it is not read as "leave unchanged".
  EXPECT_EQ(raised.description, "");
  EXPECT_EQ(raised.dueDate, at(2024, 5, 1));
  EXPECT_EQ(raised.paidAmount, 1000);
  EXPECT_FALSE(raised.isPaid);

  addSupplierDebt("lowered", 1000);
  pay("lowered", 600, "supplier");
  // Lowering the amount below the 600 already paid is accepted. The paid part is capped at the new
  // 500 and the debt becomes paid, while the payment keeps its own amount.
  service().updateSupplierDebt("lowered", "Farine et sucre", at(2024, 5, 1), 500);
  EXPECT_EQ(supplierDebt("lowered").paidAmount, 500);
  EXPECT_TRUE(supplierDebt("lowered").isPaid);
  EXPECT_EQ(supplierDebt("lowered").description, "Farine et sucre");
}

TEST_P(DebtsTest, DebtsAreListedNewestFirstAndAPaidDebtDropsOutOfWhatIsOwed) {
  // Saved out of date order, so a list in insertion order would fail. Karim owes 300 on "old" and
  // 200 - 50 = 150 on "new"; "paid" is settled below, and Nadia's debt must stay out of his sums.
  addCustomerDebt("old", 300, 0, "karim", at(2024, 1, 1));
  addCustomerDebt("new", 200, 50, "karim", at(2024, 2, 1));
  addCustomerDebt("paid", 100, 0, "karim", at(2024, 1, 15));
  addCustomerDebt("someone else", 1000, 0, "nadia", at(2024, 1, 20));
  pay("paid", 100);
  addSupplierDebt("s-old", 10, at(2024, 1, 1));
  addSupplierDebt("s-new", 10, at(2024, 2, 1));
  pay("s-old", 10, "supplier");

  EXPECT_EQ(test::idsOf(service().getCustomerDebts(false)), (QStringList{"new", "someone else", "paid", "old"}));
  EXPECT_EQ(test::idsOf(service().getCustomerDebts(true)), (QStringList{"new", "someone else", "old"}));
  EXPECT_EQ(test::idsOf(service().getCustomerDebtsForCustomer("karim")), (QStringList{"new", "paid", "old"}));
  EXPECT_EQ(service().getCustomerDebtRemaining("karim"), 450);
  // The total counts what is still owed too: 300 + 150, not the 300 + 200 + 100 of the debts' full
  // amounts.
  EXPECT_EQ(service().getCustomerDebtTotal("karim"), 450);
  // Counts debts, not customers: "new" and "old" both belong to Karim, and "someone else" makes
  // three.
  EXPECT_EQ(service().getUnpaidDebtCounts().customers, 3);
  EXPECT_EQ(test::idsOf(service().getSupplierDebts(false)), (QStringList{"s-new", "s-old"}));
  EXPECT_EQ(test::idsOf(service().getSupplierDebts(true)), QStringList{"s-new"});
  EXPECT_EQ(service().getUnpaidDebtCounts().suppliers, 1);

  // Deleting the customer leaves their debts; deleting a debt leaves its payments.
  service().deleteCustomer("karim");
  // The sum is found through the customer id held on the debts, so it does not need the customer's
  // own row.
  EXPECT_EQ(service().getCustomerDebtRemaining("karim"), 450);
  service().deleteCustomerDebt("paid");
  service().deleteSupplierDebt("s-old");
  EXPECT_EQ(test::idsOf(service().getCustomerDebts(false)), (QStringList{"new", "someone else", "old"}));
  EXPECT_EQ(test::idsOf(service().getSupplierDebts(false)), QStringList{"s-new"});
  // "paid" is gone from the debts, yet its payment is still found by type and id.
  EXPECT_EQ(service().getDebtPayments("customer", "paid").size(), 1u);
  // The same id under the other type finds nothing, so a supplier debt and a customer debt may
  // share an id without mixing their payments.
  EXPECT_EQ(service().getDebtPayments("supplier", "paid").size(), 0u);
}

TEST_P(DebtsTest, WithNoUnpaidDebtsNothingIsOwedOrCounted) {
  EXPECT_EQ(service().getUnpaidDebtCounts().customers, 0);
  EXPECT_EQ(service().getUnpaidDebtCounts().suppliers, 0);
  // No customer "karim" was stored either: a sum over no debts is 0, not an error.
  EXPECT_EQ(service().getCustomerDebtRemaining("karim"), 0);
}

TEST_P(DebtsTest, ADueDateChangeWritesTheDueDateOnly) {
  addCustomerDebt("debt", 1000, 600);
  // The debt starts at 600 paid with no payment row. A recomputation from payments would bring
  // that to 0, so the 600 checked below also shows that none takes place.
  service().updateCustomerDebt("debt", at(2024, 6, 30));
  const CustomerDebt debt = customerDebt("debt");
  EXPECT_EQ(debt.dueDate, at(2024, 6, 30));
  EXPECT_EQ(debt.amount, 1000);
  EXPECT_EQ(debt.paidAmount, 600);
  EXPECT_EQ(debt.customerName, "Karim");
}

TEST_P(DebtsTest, TwoTillsPayingTheSameDebtAtOnceNeverOverpayIt) {
  // A second service on the same store stands for the other till.
  DatabaseService secondTill(store());
  ASSERT_EQ(secondTill.initDb(), std::nullopt);
  secondTill.getUnpaidDebtCounts();  // connects, so that both tills only pay below
  DatabaseService* tills[] = {&service(), &secondTill};
  // Repeated on a fresh debt each time, since a single round could happen to run the two payments
  // one after the other.
  for (int round = 0; round < 4; ++round) {
    const QString debtId = QStringLiteral("debt-%1").arg(round);
    addCustomerDebt(debtId, 1000);
    // Holds both threads until each is ready, so thread start-up time does not separate the
    // payments. A latch cannot be reset, hence a new one per round.
    std::latch start(2);
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (DatabaseService* till : tills) {
      // `till` is captured by value because the loop variable changes before the thread may run;
      // the rest is captured by reference and outlives the threads, which are joined in the same
      // round.
      threads.emplace_back([&, till] {
        start.arrive_and_wait();
        try {
          till->payDebt("customer", debtId, "u1", "Samia", 600);
        } catch (const DebtPaymentRefused& refusal) {
          // Another reason is not counted, so it would leave `refused` at 0 and fail the check
          // below.
          if (refusal.reason() == Reason::AboveRemaining) ++refused;
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    SCOPED_TRACE(debtId.toStdString());
    // Both ask for 600 of 1000. Whichever comes second finds 400 left and must be refused; had
    // both judged against the same 1000, two rows totalling 1200 would be stored.
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(customerDebt(debtId).paidAmount, 600);
    EXPECT_EQ(service().getDebtPayments("customer", debtId).size(), 1u);
  }
}

// TEST_P bodies run only for the parameters a suite is instantiated with; this runs the tests
// above on each of the two engines.
ZIVORA_ON_BOTH_ENGINES(DebtsTest);

}  // namespace
}  // namespace zivora
