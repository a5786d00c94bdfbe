// Event orders on both engines: reading them in a fixed number of queries, saving, references, the hand-over and
// payments with the till's cash session, and the page's filters and figures over what was read.
#include <gtest/gtest.h>

#include <future>
#include <latch>

#include "core/database/database_service.h"
#include "core/database/table_statements.h"
#include "modules/cash_register/repositories/cash_session_repository.h"
#include "modules/cash_register/repositories/cash_summary_reader.h"
#include "modules/event_orders/controllers/event_order_form.h"
#include "modules/event_orders/controllers/event_orders_controller.h"
#include "modules/event_orders/repositories/event_order_repository.h"
#include "support/opened_service_fixture.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

using app::EventOrderDraft;
using app::EventOrderRepository;
using app::EventOrderView;

// Each test takes its service and database from the fixture and builds repositories as needed, so
// what one call writes reaches the next through the service, not through a repository object kept
// by the test.
class EventOrdersTest : public test::OpenedServiceTest {
 protected:
  // The clock is captured by value and stands still, so a test can compare stored times exactly by
  // passing its own. Without an argument it stands one minute before the call.
  EventOrderRepository repository(const QDateTime& now = QDateTime::currentDateTime().addSecs(-60)) {
    return EventOrderRepository(service(), QStringLiteral("Samia"), [now] { return now; });
  }

  // The total is given apart from the lines and need not match them: the lines make 2 × 1500 + 800
  // = 3800, yet most tests pass another figure. Balances are worked out from the total, not from
  // the lines.
  static EventOrderDraft draft(const QString& name, const QDateTime& dueAt, double total, double deposit = 0) {
    EventOrderDraft d;
    d.customerName = name;
    d.dueAt = dueAt;
    d.total = total;
    d.lines = {{std::nullopt, QStringLiteral("Gâteau"), 2, 1500, QStringLiteral("chocolat")},
               {QStringLiteral("p1"), QStringLiteral("Plateau"), 1, 800, std::nullopt}};
    d.deposit = deposit;
    return d;
  }
};

TEST_P(EventOrdersTest, ANewOrderWithItsDepositAndAnEditThatKeepsWhatTheFormDoesNotShow) {
  EXPECT_TRUE(repository().all().empty());
  openCashSession("s1", at(2026, 6, 1, 8));
  // The session has to be active before the save, because the deposit is filed under the service's
  // active session at that moment.
  service().setActiveCashSessionId(QStringLiteral("s1"));
  const QDateTime created = at(2026, 6, 1, 10);
  // Nadia is saved first but due last. References follow the order of saving and the list follows
  // the due time, so the two orders must come out opposite below.
  const QString id = repository(created).save(draft("Nadia", at(2026, 6, 5, 16), 3800, 500));
  const QString none = repository(created).save(draft("Karim", at(2026, 6, 3, 9), 1000, 0));

  std::vector<EventOrderView> all = repository().all();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].order.customerName, "Karim") << "by due time";
  EXPECT_TRUE(all[0].payments.empty()) << "a deposit of 0 records nothing";
  const EventOrderView& nadia = all[1];
  EXPECT_EQ(nadia.order.reference, "C-0001");
  EXPECT_EQ(all[0].order.reference, "C-0002");
  EXPECT_EQ(nadia.order.status, "pending");
  EXPECT_EQ(nadia.order.createdBy, "Samia");
  EXPECT_EQ(nadia.items.size(), 2u);
  ASSERT_EQ(nadia.payments.size(), 1u);
  EXPECT_EQ(nadia.payments[0].note, "Acompte");
  EXPECT_EQ(nadia.payments[0].amount, 500);
  EXPECT_EQ(nadia.payments[0].cashSessionId, "s1");
  // 3800 less the deposit of 500.
  EXPECT_EQ(nadia.balance(), 3300);

  // The second argument is the status the caller believes the order has and the third is the new
  // one. The change to ready also gives the later edit a status that it must not reset.
  EXPECT_EQ(repository(created).setStatus(id, "pending", "ready"), EventOrderRepository::Outcome::Done);
  EventOrderDraft edit = draft("Nadia B.", at(2026, 6, 6, 11), 4200);
  edit.id = id;
  // The id makes the save an update. The version is read after the status change, so it describes
  // the order as it stands just before the edit.
  edit.seenVersion = repository().find(id)->version();
  // The lines of an edit replace the stored ones as a whole: two items become one.
  edit.lines = {{std::nullopt, QStringLiteral("Pièce montée"), 1, 4200, std::nullopt}};
  repository(at(2026, 6, 2, 9)).save(edit);
  const EventOrderView edited = repository().find(id).value();
  EXPECT_EQ(edited.order.reference, "C-0001");
  EXPECT_EQ(edited.order.status, "ready");
  EXPECT_EQ(edited.order.createdAt, created);
  EXPECT_EQ(edited.order.updatedAt, at(2026, 6, 2, 9));
  EXPECT_EQ(edited.order.customerName, "Nadia B.");
  ASSERT_EQ(edited.items.size(), 1u);
  EXPECT_EQ(edited.items[0].productName, "Pièce montée");
  EXPECT_EQ(edited.payments.size(), 1u) << "editing never touches payments";
  EXPECT_EQ(repository().find("gone"), std::nullopt);
  // 36 characters is the length of a UUID written with hyphens and without braces.
  EXPECT_EQ(none.size(), 36);
}

TEST_P(EventOrdersTest, AnOrderOpenedAndSavedUntouchedKeepsItsCentimes) {
  const QString id = repository().save(draft("Nadia", at(2026, 6, 5, 16), 1500.5));
  // The total passes through the form and back into a draft. Rounding it to a whole amount on the
  // way would store 1500 or 1501 instead of 1500.5.
  const app::EventOrderForm form(repository().find(id).value(), QDateTime::currentDateTime());
  EXPECT_EQ(form.totalText(), "1 500,50");
  repository().save(form.draft());
  EXPECT_EQ(repository().find(id)->order.total, 1500.5);
}

TEST_P(EventOrdersTest, ReferencesGoPastFourDigits) {
  // The row is inserted directly because save() picks the reference itself. The next number is
  // 9999 + 1, so four digits are a minimum width and not a limit.
  sql::insert(database(), database().eventOrders(),
              EventOrdersCompanion::insert({.id = "old", .reference = "C-9999", .customerName = "Ancien",
                                            .dueAt = at(2026, 1, 1), .total = 10.0, .createdAt = at(2026, 1, 1),
                                            .updatedAt = at(2026, 1, 1)}));
  EXPECT_EQ(repository().find(repository().save(draft("Nadia", at(2026, 6, 5), 100)))->order.reference, "C-10000");
}

TEST_P(EventOrdersTest, TheHandOverTakesTheBalanceAndStatusesStampTheDeliveryTime) {
  openCashSession("s1", at(2026, 6, 1, 8));
  service().setActiveCashSessionId(QStringLiteral("s1"));
  const QString id = repository(at(2026, 6, 1, 10)).save(draft("Nadia", at(2026, 6, 5, 16), 5000, 2000));
  using enum EventOrderRepository::Outcome;
  EXPECT_EQ(repository(at(2026, 6, 2, 9)).setStatus(id, "pending", "ready"), Done);
  EXPECT_EQ(repository(at(2026, 6, 2, 10)).setStatus(id, "ready", "pending"), Done) << "stages go back too";
  // Moving between pending and ready leaves the delivery time empty, though each move stamps
  // updatedAt.
  EXPECT_EQ(repository().find(id)->order.deliveredAt, std::nullopt);
  EXPECT_EQ(repository().find(id)->order.updatedAt, at(2026, 6, 2, 10));

  // One call sets the status, stamps the delivery time from the clock and records the balance as a
  // payment. The amount is 5000 less the deposit of 2000.
  EXPECT_EQ(repository(at(2026, 6, 5, 16)).deliver(repository().find(id).value(), "tpe", 3000), Done);
  const EventOrderView delivered = repository().find(id).value();
  EXPECT_EQ(delivered.order.status, "delivered");
  EXPECT_EQ(delivered.order.deliveredAt, at(2026, 6, 5, 16));
  ASSERT_EQ(delivered.payments.size(), 2u);
  EXPECT_EQ(delivered.payments[1].note, "Solde");
  EXPECT_EQ(delivered.payments[1].method, "tpe");
  EXPECT_EQ(delivered.balance(), 0);
  // Delivered is final: no status, not even the one it had, takes the order out of it.
  for (const char* status : {"pending", "ready", "cancelled", "delivered"}) {
    EXPECT_EQ(repository(at(2026, 6, 6, 9)).setStatus(id, "delivered", status), Changed) << status;
  }
  EXPECT_EQ(repository().find(id)->order.status, "delivered");
  // The refused changes ran with a clock of 6 June, so a stamp written despite the refusal would
  // show here.
  EXPECT_EQ(repository().find(id)->order.deliveredAt, at(2026, 6, 5, 16));

  const QString unpaid = repository().save(draft("Karim", at(2026, 6, 5, 16), 800));
  // The amount comes from the caller and is not filled in from the balance: 0 writes no payment
  // and the whole 800 stays owed.
  repository().deliver(repository().find(unpaid).value(), "cash", 0);
  EXPECT_TRUE(repository().find(unpaid)->payments.empty());
  EXPECT_EQ(repository().find(unpaid)->balance(), 800);
  // A balance that cannot be written undoes the status written before it.
  const QString lina = repository().save(draft("Lina", at(2026, 6, 5, 16), 1000, 500));
  // The index covers Lina's order alone, since Nadia's already has two payments and would break
  // it. Lina's deposit takes the one place allowed, so the insert of her balance must fail.
  database().executor().execute(
      QStringLiteral("CREATE UNIQUE INDEX one_payment ON event_order_payments (order_id) WHERE order_id = '%1'").arg(lina));
  EXPECT_ANY_THROW(repository().deliver(repository().find(lina).value(), "cash", 500));
  EXPECT_EQ(repository().find(lina)->order.status, "pending");
  EXPECT_EQ(repository().find(lina)->payments.size(), 1u);
}

TEST_P(EventOrdersTest, PaymentsCountInTheTillsCashAndStayOnceItsSessionIsClosed) {
  openCashSession("old", at(2026, 6, 1, 8));
  service().setActiveCashSessionId(QStringLiteral("old"));
  const QString id = repository(at(2026, 6, 1, 10)).save(draft("Nadia", at(2026, 6, 5, 16), 5000, 1000));
  // The deposit now belongs to a closed session, while the next two payments go to the new one.
  closeCashSession("old", at(2026, 6, 1, 20));
  openCashSession("s2", at(2026, 6, 2, 8));
  service().setActiveCashSessionId(QStringLiteral("s2"));
  repository(at(2026, 6, 2, 10)).addPayment(repository().find(id).value(), 1500, "cash");
  // The order is read again so that deliver() sees the payment just added: 5000 - 1000 - 1500
  // leaves 2500.
  repository(at(2026, 6, 2, 11)).deliver(repository().find(id).value(), "cash", 2500);
  const EventOrderView view = repository().find(id).value();
  ASSERT_EQ(view.payments.size(), 3u);
  EXPECT_EQ(view.order.updatedAt, at(2026, 6, 2, 11));

  const CashSession session = sql::selectOne(database(), database().cashSessions(), "WHERE id = ?", {"s2"}).value();
  // 1500 + 2500 from this session. The deposit of 1000 was taken in the earlier one and must not
  // count again.
  EXPECT_EQ(app::CashSummaryReader::read(database(), session, at(2026, 6, 2, 12)).orderCash, 4000);

  // This payment is barred twice, by its closed session and by the delivered order. The closed
  // session is the reason reported.
  EXPECT_EQ(repository().deletePayment(view.payments[0].id), EventOrderRepository::Outcome::ClosedCashSession);
  // The order is handed over: its payments are final.
  EXPECT_EQ(repository().deletePayment(view.payments[1].id), EventOrderRepository::Outcome::Changed);
  // A payment that does not exist counts as already deleted, not as an error.
  EXPECT_EQ(repository().deletePayment("gone"), EventOrderRepository::Outcome::Done);
  EXPECT_EQ(repository().find(id)->payments.size(), 3u);
  EXPECT_EQ(repository().find(id)->order.updatedAt, at(2026, 6, 2, 11)) << "a deleted payment leaves the order";
}

TEST_P(EventOrdersTest, ThePageFiltersSearchesAndCountsOverWhatItRead) {
  const QDateTime now = at(2026, 6, 10, 15);
  // An order is saved as pending and then moved if a status is given, so an empty status leaves it
  // pending. Only Karim has a phone and only Nadia an event type, which lets a search on either
  // find a single order.
  const auto add = [&](const QString& name, const QDateTime& due, double total, double deposit,
                       const QString& status = QString()) {
    EventOrderDraft d = draft(name, due, total, deposit);
    d.customerPhone = name == "Karim" ? std::optional<QString>("0555 11 22 33") : std::nullopt;
    d.eventType = name == "Nadia" ? std::optional<QString>("Mariage") : std::nullopt;
    const QString id = repository(now).save(d);
    if (!status.isEmpty()) repository(now).setStatus(id, "pending", status);
    return id;
  };
  // Due at 8:00 with the clock at 15:00, yet counted as today and not as late: lateness goes by
  // the day, not the hour.
  add("Nadia", at(2026, 6, 10, 8), 5000, 1000);              // today
  add("Karim", at(2026, 6, 11, 20), 2000, 0);                // tomorrow
  // Late although nothing is owed, so lateness does not depend on the balance.
  add("Lina", at(2026, 6, 8, 9), 1000, 1000);                // late, paid
  add("Omar", at(2026, 6, 20, 9), 3000, 500, "ready");       // later
  add("Sofia", at(2026, 6, 1, 9), 4000, 1000, "delivered");  // delivered
  add("Yasmine", at(2026, 6, 2, 9), 900, 100, "cancelled");  // cancelled, still owing

  app::EventOrdersController controller(service(), [now] { return now; });
  controller.load();
  // Loading finishes later than the call, so the figures and the list are read only once it is
  // over.
  ASSERT_TRUE(test::waitUntil([&] { return !controller.isLoading(); }));
  const auto names = [&] {
    QStringList shown;
    for (const EventOrderView& view : controller.shown()) shown << view.order.customerName;
    return shown;
  };
  const app::EventOrderFigures figures = controller.figures();
  // Open means pending or ready: Nadia, Karim, Lina and Omar.
  EXPECT_EQ(figures.open, 4);
  EXPECT_EQ(figures.today, 1);
  EXPECT_EQ(figures.tomorrow, 1);
  EXPECT_EQ(figures.late, 1);
  // What the four open orders still owe, in the order they were added. Sofia's 3000 and Yasmine's
  // 800 are left out because delivered and cancelled orders do not count.
  EXPECT_EQ(figures.toCollect, 4000 + 2000 + 0 + 2500);
  const struct {
    // "attention" keeps open orders that are late or due today or tomorrow, which drops Omar on
    // the 20th.
    const char* filter;
    // The search ignores case and outer spaces, and looks in the name, event type, reference,
    // phone and item names. It narrows the filter's result, so "sofia" under "open" finds nothing.
    const char* search;
    // The order matters: "open" and "attention" run from the earliest due time, "all" from the
    // latest.
    QStringList names;
  } cases[] = {
      {"open", "", {"Lina", "Nadia", "Karim", "Omar"}},
      {"attention", "", {"Lina", "Nadia", "Karim"}},
      {"ready", "", {"Omar"}},
      {"delivered", "", {"Sofia"}},
      {"cancelled", "", {"Yasmine"}},
      {"all", "", {"Omar", "Karim", "Nadia", "Lina", "Yasmine", "Sofia"}},
      {"all", "  MARIAGE ", {"Nadia"}},
      {"all", "c-000", {"Omar", "Karim", "Nadia", "Lina", "Yasmine", "Sofia"}},
      {"all", "c-0003", {"Lina"}},
      {"all", "11 22", {"Karim"}},
      {"open", "plateau", {"Lina", "Nadia", "Karim", "Omar"}},
      {"open", "sofia", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + " / " + c.search);
    controller.setFilter(QString::fromUtf8(c.filter));
    controller.setSearch(QString::fromUtf8(c.search));
    EXPECT_EQ(names(), c.names);
  }
}

TEST_P(EventOrdersTest, APaymentDeletedWhileAnotherTillClosesItsSessionIsCountedOnceOrNotAtAll) {
  // Two more services over the same store act as two tills working at once, next to the fixture's
  // own.
  DatabaseService closingTill(store());
  DatabaseService deletingTill(store());
  ASSERT_EQ(closingTill.initDb(), std::nullopt);
  ASSERT_EQ(deletingTill.initDb(), std::nullopt);
  int kept = 0;
  // Which side wins may differ from round to round, so the race is run several times, each with a
  // new session and order.
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const QDateTime now = QDateTime::currentDateTime();
    // The session opens 60 seconds back, the deposit is taken 30 seconds back and the closing
    // happens at now, so the payment falls inside the session.
    const CashSession session = app::CashSessionRepository(service()).open(QStringLiteral("Caisse %1").arg(round),
                                                                          std::nullopt, 0, now.addSecs(-60));
    service().setActiveCashSessionId(session.id);
    const QString id = repository(now.addSecs(-30)).save(draft("Nadia", now.addDays(2), 5000, 700));
    const QString payment = repository().find(id)->payments.front().id;
    // Both threads wait until the other has arrived, so that neither gets a head start from being
    // launched first.
    std::latch start(2);
    auto closing = std::async(std::launch::async, [&] {
      start.arrive_and_wait();
      app::CashSessionRepository(closingTill).close(session.id, std::nullopt, 0, 0, std::nullopt, now);
    });
    auto deleting = std::async(std::launch::async, [&] {
      start.arrive_and_wait();
      return EventOrderRepository(deletingTill, std::nullopt).deletePayment(payment);
    });
    // Both results are collected before anything is read, and get() rethrows an exception raised
    // in its thread.
    closing.get();
    const EventOrderRepository::Outcome outcome = deleting.get();
    const bool stillThere = !repository().find(id)->payments.empty();
    // The payment survives exactly when the deletion was refused because the session had closed
    // first.
    EXPECT_EQ(stillThere, outcome == EventOrderRepository::Outcome::ClosedCashSession);
    // The closed session keeps the figure it was closed with.
    const CashSession closed = sql::selectOne(database(), database().cashSessions(), "WHERE id = ?", {session.id}).value();
    // Closing first counts the 700 and keeps the payment; deleting first leaves 0 to count. A
    // closed figure of 700 with the payment gone, or 0 with it still there, would fail.
    EXPECT_EQ(closed.expectedCash, stillThere ? 700 : 0);
    kept += stillThere ? 1 : 0;
  }
  // The count is printed and not checked, since either side may win any round.
  std::printf("payments kept by a closing first: %d of 12\n", kept);
}

// TEST_P only defines the tests; they need this instantiation to run with a parameter.
ZIVORA_ON_BOTH_ENGINES(EventOrdersTest);

}  // namespace
}  // namespace zivora
