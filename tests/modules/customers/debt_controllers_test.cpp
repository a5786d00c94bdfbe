// The customer and supplier controllers on both engines: what each customer owes in one list, payments to the exact
// remainder, rights, closed cash sessions, the supplier debt edit and new debts.
#include <gtest/gtest.h>

#include "debts_fixture.h"
#include "support/pinned_time_zone.h"
#include "support/utc_moment.h"

namespace zivora {
namespace {

// Runs the customer list and the two debt books against a database on each engine. Actions that
// change or reload something mostly go through settle(), and the result is then read from the
// controller's own list or from the stored rows. A refusal shows in one of two ways: the call
// itself reports it at once, or the call is accepted and the failed signal brings the message
// later. The fixture gathers those late messages in failures, so a test can demand that there were
// none or wait for one.
class DebtControllersTest : public test::DebtsFixture {
 protected:
  QStringList failures;
  void SetUp() override {
    DebtsFixture::SetUp();
    if (HasFatalFailure()) return;
    // The casts give both elements the common base type; without them the braced list would mix
    // two pointer types and would not compile.
    for (app::DebtBook* book : {static_cast<app::DebtBook*>(customerDebts.get()),
                                static_cast<app::DebtBook*>(supplierDebts.get())}) {
      QObject::connect(book, &app::DebtBook::failed,
                       [this](const QString& title, const QString& message) { failures << title + ": " + message; });
    }
  }
  // Reads payments of customer debts alone, since the debt type is fixed here.
  std::vector<DebtPayment> paymentsOf(const QString& debtId) { return service().getDebtPayments("customer", debtId); }
};

TEST_P(DebtControllersTest, TheCustomersListSumsWhatEachStillOwesAndFilters) {
  addCustomer("a", "Amina", "0550 11 22 33");
  addCustomer("k", "Karim", "0661 06 00 00");
  addCustomer("z", "Zohra", "0770 00 00 00");
  addCustomer("e", "Émilie", "0555 00 00 00");
  addCustomerDebt("a1", "a", 1000, 250);
  // 0.1 + 0.2 is slightly more than 0.3 in binary, so a plain subtraction would leave a tiny
  // negative rest. It must count as 0, keeping Amina's sum at exactly 1000 - 250 = 750.
  addCustomerDebt("a2", "a", 0.3, 0.1 + 0.2);
  addCustomerDebt("a3", "a", 500, 500, true);
  addCustomerDebt("k1", "k", 99.99);
  // The customer of this debt has no row: the 700 must neither create a line nor land on somebody
  // else.
  addCustomerDebt("gone", "deleted-customer", 700);
  ASSERT_TRUE(settle(*customers, [&] { customers->load(); }));
  // The search ignores case, accents and outer spaces, and looks in names and phones: 06 finds
  // Karim by his number. Émilie comes after Zohra, so the order does not treat É as E although the
  // search does.
  const struct {
    const char* search;
    QStringList names;
  } cases[] = {
      {"", {"Amina", "Karim", "Zohra", "Émilie"}},
      {"   ", {"Amina", "Karim", "Zohra", "Émilie"}},
      {"kARI", {"Karim"}},
      {"06", {"Karim"}},
      {" 0770 ", {"Zohra"}},
      {"personne", {}},
      {"émilie", {"Émilie"}},
      {"EMIL", {"Émilie"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.search);
    ASSERT_TRUE(settle(*customers, [&] { customers->setSearchText(c.search); }));
    QStringList names;
    // line() gives null past the last row, which ends the loop without a separate count.
    for (int row = 0; customers->line(row); ++row) names << customers->line(row)->customer.name;
    EXPECT_EQ(names, c.names);
  }
  // The last case left the list filtered to Émilie; the filter is lifted so that the sums cover
  // everybody.
  ASSERT_TRUE(settle(*customers, [&] { customers->setSearchText({}); }));
  std::map<QString, double> owed;
  // Keyed by customer id, so this comparison does not depend on the row order checked above.
  for (int row = 0; customers->line(row); ++row) owed[customers->line(row)->customer.id] = customers->line(row)->remainingDebt;
  EXPECT_EQ(owed, (std::map<QString, double>{{"a", 750}, {"e", 0}, {"k", 99.99}, {"z", 0}}));
}

TEST_P(DebtControllersTest, TheNewDebtSearchIgnoresCaseAndAccents) {
  addCustomer("e", "Émilie", "0555 00 00 00");
  addCustomer("k", "Karim", "0661 06 00 00");
  service().saveSupplier(SuppliersCompanion::insert({.id = "s", .name = "Éclair Grossiste", .phone = "021", .createdAt = at(2024, 1, 1)}));
  service().saveSupplier(SuppliersCompanion::insert({.id = "t", .name = "Karim Frères", .phone = "022", .createdAt = at(2024, 1, 1)}));
  const auto found = [](app::DebtBook& book, const QString& text) {
    // Empty until the callback runs, which tells an answer with no match from no answer yet.
    std::optional<QStringList> names;
    // The callback writes into the local names, so it must not run after this function returns;
    // the receiver handed over has the same scope.
    QObject receiver;
    book.search(text, &receiver, [&](std::vector<app::DebtParty> parties) {
      names.emplace();
      for (const app::DebtParty& party : parties) *names << party.name;
    });
    EXPECT_TRUE(test::waitUntil([&] { return names.has_value(); }));
    // ASSERT cannot be used in a lambda that returns a value, so a search that never answers
    // yields an empty list here instead of reading an unset optional.
    return names.value_or(QStringList{});
  };
  EXPECT_EQ(found(*customerDebts, "émilie"), QStringList{"Émilie"});
  EXPECT_EQ(found(*customerDebts, "EMILIE"), QStringList{"Émilie"});
  EXPECT_EQ(found(*supplierDebts, "éclair"), QStringList{"Éclair Grossiste"});
  // Typed without its accent, and the customer Karim added above must not appear among suppliers.
  EXPECT_EQ(found(*supplierDebts, "freres"), QStringList{"Karim Frères"});
}

TEST_P(DebtControllersTest, TheCustomersListIsReadPageAfterPageInNameOrder) {
  // Names that tie are ordered by id; a search with LIKE's own characters matches them literally.
  const struct {
    // The ids are added out of order, so the tie between the three Nadias cannot be settled by
    // insertion order.
    const char* id;
    const char* name;
    const char* phone;
  } people[] = {{"c3", "Nadia", "0550 00 00 03"}, {"c1", "Nadia", "0550 00 00 01"}, {"c2", "Amel_50%", "0661 50 50 50"},
                {"c5", "Bilal", "0770 00 00 05"}, {"c4", "Nadia", "0550 00 00 04"}, {"c6", "Amel 50", "0661 00 00 06"}};
  for (const auto& person : people) addCustomer(person.id, person.name, person.phone);
  addCustomerDebt("n1", "c4", 120.5);
  addCustomerDebt("n2", "c4", 80, 30);
  addCustomerDebt("b1", "c5", 40, 40, true);
  // With limit 2 the second page ends on c1, in the middle of the Nadias, so the next page must go
  // on by id to c3. The search _50% must find c2 alone; with _ as a wildcard the space in Amel 50
  // would match too.
  const struct {
    const char* search;
    int limit;
    QStringList ids;
  } cases[] = {
      {"", 2, {"c6", "c2", "c5", "c1", "c3", "c4"}},
      {"", 4, {"c6", "c2", "c5", "c1", "c3", "c4"}},
      {"nadia", 1, {"c1", "c3", "c4"}},
      {"_50%", 1, {"c2"}},
      {" 0550 00 ", 2, {"c1", "c3", "c4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.search);
    QStringList ids;
    std::vector<app::CustomerLine> page;
    // The last line read marks where the next page starts, and null asks for the first page. It is
    // a copy because page is overwritten on each turn.
    std::optional<app::CustomerLine> last;
    // A full page may have a successor, so a shorter one ends the loop. Six rows at limit 2 take
    // three full pages and an empty fourth; at limit 4 the second page has two rows and ends it.
    do {
      page = app::CustomerListRepository::page(service(), c.search, last ? &*last : nullptr, c.limit);
      ASSERT_LE(int(page.size()), c.limit);
      for (const app::CustomerLine& line : page) {
        ids << line.customer.id;
        if (line.customer.id == "c4") {
          // 120.5 plus 80 - 30 gives 170.5, whichever page or search the line came from.
          EXPECT_EQ(line.remainingDebt, 170.5);
        }
        if (line.customer.id == "c5") {
          // The debt of 40 is paid, so the customer is still listed but owes nothing.
          EXPECT_EQ(line.remainingDebt, 0);
        }
      }
      if (!page.empty()) last = page.back();
    } while (int(page.size()) == c.limit);
    EXPECT_EQ(ids, c.ids);
  }
}

TEST_P(DebtControllersTest, PayingExactlyWhatRemainsPaysTheDebtAndTellsTheListeners) {
  addCustomerDebt("d", "k", 1000.5, 1000, false, at(2024, 3, 2));
  addCustomerDebt("other", "k", 300, 100);
  ASSERT_TRUE(settle(*customerDebts, [&] { customerDebts->load(); }));
  ASSERT_EQ(customerDebts->debts().size(), 2u);
  // 0.5 remains on the first debt and 200 on the other.
  EXPECT_EQ(customerDebts->totalDue(), 200.5);
  int notices = 0;
  QObject::connect(&refresh, &DebtRefreshService::changed, [&] { ++notices; });
  // A copy, because the list is loaded anew after a payment and a reference into it could dangle.
  const CustomerDebt listed = customerDebts->debts().front();
  ASSERT_EQ(listed.id, "d");
  // A returned value is a refusal: 0,51 is one centime more than the 0.50 that remains.
  EXPECT_TRUE(customerDebts->pay(listed, "0,51").has_value());
  ASSERT_TRUE(settle(*customerDebts, [&] { EXPECT_FALSE(customerDebts->pay(listed, "0,50").has_value()); }));
  EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
  // One notice for two attempts: the refused payment must not tell the listeners.
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(customerDebt("d").isPaid);
  EXPECT_EQ(customerDebt("d").paidAmount, 1000.5);
  EXPECT_EQ(paymentsOf("d").at(0).processedByName, "Samia");
  // The paid debt leaves the unpaid list; listed again with the paid ones, the total stays.
  EXPECT_EQ(customerDebts->debts().size(), 1u);
  EXPECT_EQ(customerDebts->totalDue(), 200);
  // Changing the filter reloads the list, hence the wait before counting.
  ASSERT_TRUE(settle(*customerDebts, [&] { customerDebts->setIncludePaid(true); }));
  EXPECT_EQ(customerDebts->debts().size(), 2u);
  EXPECT_EQ(customerDebts->totalDue(), 200);
}

TEST_P(DebtControllersTest, DeletingTheOnlyPaymentOfAPaidDebtLeavesItUnpaidWithNothingPaid) {
  addCustomerDebt("d", "k", 400);
  ASSERT_TRUE(settle(*customerDebts, [&] { customerDebts->load(); }));
  ASSERT_TRUE(settle(*customerDebts, [&] { customerDebts->pay(customerDebts->debts().at(0), "400"); }));
  ASSERT_TRUE(customerDebt("d").isPaid);
  // The payment's id is made when it is stored, so it has to be looked up before it can be
  // deleted.
  const QString payment = paymentsOf("d").at(0).id;
  ASSERT_TRUE(settle(*customerDebts, [&] { EXPECT_TRUE(customerDebts->removePayment(payment)); }));
  // Removing the payment must undo both the paid flag and the amount; either one left behind would
  // show a wrong state.
  EXPECT_FALSE(customerDebt("d").isPaid);
  EXPECT_EQ(customerDebt("d").paidAmount, 0);
  EXPECT_EQ(app::DebtFigures::label(app::DebtFigures::stateOf(false, customerDebt("d").paidAmount)), "Impayée");
}

TEST_P(DebtControllersTest, DeletingADebtChangingAnAmountOrAPaymentNeedTheRightToManageDebts) {
  addCustomerDebt("d", "k", 400);
  addSupplierDebt("s", 900);
  // Paid through the service, so that there is a payment to change before the right is taken away.
  service().payDebt("customer", "d", "u1", "Samia", 100);
  const QString payment = paymentsOf("d").at(0).id;
  user.canManage = false;
  EXPECT_FALSE(customerDebts->remove("d"));
  EXPECT_FALSE(customerDebts->changePayment(payment, "50"));
  EXPECT_FALSE(customerDebts->removePayment(payment));
  EXPECT_FALSE(supplierDebts->remove("s"));
  // 1000 differs from the stored 900, so this counts as a change of amount and the whole edit is
  // refused, description included.
  EXPECT_FALSE(supplierDebts->edit(supplierDebt("s"), "1000", "Farine", supplierDebt("s").dueDate));
  // The description and due date need no right.
  ASSERT_TRUE(settle(*supplierDebts, [&] {
    // Typing the amount already stored is no change of amount, so the edit passes without the
    // right.
    EXPECT_TRUE(supplierDebts->edit(supplierDebt("s"), "900", "Sucre", at(2024, 6, 1)));
  }));
  EXPECT_EQ(supplierDebt("s").description, "Sucre");
  EXPECT_EQ(customerDebt("d").paidAmount, 100);
  EXPECT_EQ(paymentsOf("d").size(), 1u);
  // Amounts that are not above 0 are refused whoever asks.
  user.canManage = true;
  for (const char* typed : {"", "0", "-3", "abc", "nan"}) {
    EXPECT_FALSE(customerDebts->changePayment(payment, typed)) << typed;
    EXPECT_FALSE(supplierDebts->edit(supplierDebt("s"), typed, "", supplierDebt("s").dueDate)) << typed;
  }
  // The same call that was refused above now passes, so it was the right that was missing.
  ASSERT_TRUE(settle(*customerDebts, [&] { EXPECT_TRUE(customerDebts->remove("d")); }));
  EXPECT_TRUE(customerDebts->debts().empty());
}

TEST_P(DebtControllersTest, APaymentOfAClosedCashSessionIsRefusedWithItsMessage) {
  addCustomerDebt("d", "k", 400);
  sql::insert(database(), database().cashSessions(),
              CashSessionsCompanion::insert({.id = "closed", .number = 1, .openedAt = at(2024, 3, 2, 8), .openingFloat = 0.0}));
  // Only closedAt is set, so the update leaves the number, opening time and float as they were.
  CashSessionsCompanion closing;
  closing.closedAt = at(2024, 3, 2, 18);
  sql::update(database(), database().cashSessions(), closing, "id = ?", {"closed"});
  // Written straight to the table in order to tie the payment to the closed session.
  sql::insert(database(), database().debtPayments(),
              DebtPaymentsCompanion::insert({.id = "p",
                                             .debtType = "customer",
                                             .debtId = "d",
                                             .amount = 100.0,
                                             .createdAt = at(2024, 3, 2, 9),
                                             .cashSessionId = QString("closed")}));
  for (const auto& action : std::vector<std::function<bool()>>{[&] { return customerDebts->changePayment("p", "50"); },
                                                              [&] { return customerDebts->removePayment("p"); }}) {
    // Emptied on each turn, so the second action has to bring its own message and cannot pass on
    // the first one's.
    failures.clear();
    // The call is accepted at first; the closed session is reported later through the failed
    // signal, unlike a missing right.
    ASSERT_TRUE(action());
    ASSERT_TRUE(test::waitUntil([&] { return !failures.isEmpty(); }));
    EXPECT_TRUE(failures.at(0).contains("caisse clôturée")) << failures.at(0).toStdString();
  }
  // Neither action went through: the payment still exists and still has 100, not 50.
  EXPECT_EQ(paymentsOf("d").at(0).amount, 100);
}

TEST_P(DebtControllersTest, ASupplierDebtEditWritesOnlyWhatChangedAndSettlesThePaidPart) {
  addSupplierDebt("s", 1234.56, 1000);
  const SupplierDebt listed = supplierDebt("s");
  // The text an edit field starts with. Handed back untouched, it must be recognised as the same
  // amount.
  const QString prefill = app::DebtFigures::editText(listed.amount);
  EXPECT_EQ(prefill, "1234.56");
  // Another till changes the description meanwhile: an edit of the due date alone keeps it.
  SupplierDebtsCompanion elsewhere;
  elsewhere.description = QString("Semoule");
  sql::update(database(), database().supplierDebts(), elsewhere, "id = ?", {"s"});
  // The edit is measured against listed, the copy read before the other till's change. Farine is
  // therefore not written over Semoule, and the due date is.
  ASSERT_TRUE(settle(*supplierDebts, [&] { supplierDebts->edit(listed, prefill, "Farine", at(2024, 7, 1)); }));
  EXPECT_EQ(supplierDebt("s").description, "Semoule");
  EXPECT_EQ(supplierDebt("s").amount, 1234.56);
  EXPECT_EQ(supplierDebt("s").dueDate, at(2024, 7, 1));
  // A lower amount than what was paid: paid in full at the new amount; raised again: open, what
  // was paid staying paid.
  const struct {
    // The rows build on each other, so their order matters. 1000 was paid, so lowering the amount
    // to 800 cuts the paid part to 800; raising it to 1500.25 then keeps 800 and leaves 700.25
    // open.
    const char* typed;
    double paid;
    bool isPaid;
  } cases[] = {{"800", 800, true}, {"1 500,25", 800, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Reads the debt afresh on each turn, since the turn before has changed it.
    ASSERT_TRUE(settle(*supplierDebts, [&] { supplierDebts->edit(supplierDebt("s"), c.typed, "Semoule", at(2024, 7, 1)); }));
    EXPECT_EQ(supplierDebt("s").paidAmount, c.paid);
    EXPECT_EQ(supplierDebt("s").isPaid, c.isPaid);
  }
}

// A picked due day is stored as its first moment: where 00:00 comes twice, the first.
TEST_P(DebtControllersTest, APickedDueDayIsStoredAsItsFirstMoment) {
  // Havana reads 00:00 twice on 1 November 2026, at 04:00 and at 05:00 UTC.
  const test::PinnedTimeZone havana("America/Havana");
  addCustomerDebt("d", "k", 400);
  ASSERT_TRUE(settle(*customerDebts, [&] { customerDebts->changeDueDate(customerDebt("d"), QDate(2026, 11, 1)); }));
  // Compared in UTC because both midnights read the same on the local clock: 04:00 UTC is the one
  // before the clocks go back, 05:00 the one after.
  EXPECT_EQ(customerDebt("d").dueDate.toUTC(), test::utc(2026, 11, 1, 4));
}

TEST_P(DebtControllersTest, ANewDebtNeedsAPartyAndAnAmountAboveZero) {
  ASSERT_TRUE(settle(*customerDebts, [&] { customerDebts->load(); }));
  const QDateTime due = app::DebtFigures::defaultDueDate(now, app::DebtFigures::kCustomerDueDays);
  std::optional<app::DebtParty> made;
  // A name of spaces alone is refused at once, so the callback can stay empty.
  EXPECT_FALSE(customerDebts->create("  ", "0550", customerDebts.get(), [](app::DebtParty) {}));
  ASSERT_TRUE(customerDebts->create(" Nadia ", " 0550 12 ", customerDebts.get(), [&](app::DebtParty c) { made = c; }));
  // The customer is created later and handed to the callback; made has to be filled before it is
  // used below.
  ASSERT_TRUE(test::waitUntil([&] { return made.has_value(); }));
  EXPECT_EQ(service().getCustomer(made->id)->name, "Nadia");
  EXPECT_FALSE(customerDebts->add(std::nullopt, "500", "", due));
  // 1e400 is beyond the range of a double and is refused like text that is no number.
  for (const char* typed : {"", "0", "-1", "abc", "1e400"}) EXPECT_FALSE(customerDebts->add(made, typed, "", due)) << typed;
  // The space groups thousands and the comma is the decimal sign, giving 1250.5; a description of
  // spaces is stored as none.
  ASSERT_TRUE(settle(*customerDebts, [&] { EXPECT_TRUE(customerDebts->add(made, "1 250,50", "  ", due)); }));
  ASSERT_EQ(customerDebts->debts().size(), 1u);
  const CustomerDebt& debt = customerDebts->debts().at(0);
  EXPECT_EQ(debt.amount, 1250.5);
  EXPECT_EQ(debt.customerPhone, "0550 12");
  EXPECT_EQ(debt.description, std::nullopt);
  // 15 days after the fixture's clock at 10:00 on 14 December 2026.
  EXPECT_EQ(debt.dueDate, at(2026, 12, 29, 10));
  EXPECT_EQ(debt.createdByName, "Samia");
  EXPECT_EQ(debt.saleReference, std::nullopt);

  std::optional<app::DebtParty> supplier;
  ASSERT_TRUE(supplierDebts->create("Grossiste", "021", supplierDebts.get(), [&](app::DebtParty s) { supplier = s; }));
  ASSERT_TRUE(test::waitUntil([&] { return supplier.has_value(); }));
  EXPECT_FALSE(supplierDebts->add(std::nullopt, "500", "", now));
  ASSERT_TRUE(settle(*supplierDebts, [&] {
    supplierDebts->add(supplier, "300", "Farine", app::DebtFigures::defaultDueDate(now, app::DebtFigures::kSupplierDueDays));
  }));
  ASSERT_EQ(supplierDebts->debts().size(), 1u);
  // Suppliers get 30 days from that same moment, which crosses into the new year.
  EXPECT_EQ(supplierDebts->debts().at(0).dueDate, at(2027, 1, 13, 10));
  EXPECT_EQ(supplierDebts->debts().at(0).supplierId, supplier->id);
}

ZIVORA_ON_BOTH_ENGINES(DebtControllersTest);

}  // namespace
}  // namespace zivora
