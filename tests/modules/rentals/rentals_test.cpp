// Rentals on both engines: creating with references and deposits, the steps of a rental, payments in the till's cash
// session, the page's filters and figures, and the alert service with its daily acknowledgement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>

#include "core/database/database_service.h"
#include "core/database/table_statements.h"
#include "core/services/local_store.h"
#include "modules/cash_register/repositories/cash_summary_reader.h"
#include "modules/rentals/controllers/rental_alert_service.h"
#include "modules/rentals/controllers/rentals_controller.h"
#include "modules/rentals/repositories/rental_repository.h"
#include "modules/rentals/views/rental_alert_dialog.h"
#include "support/opened_service_fixture.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

using app::RentalDraft;
using app::RentalRepository;
using app::RentalView;

// The tests pass each repository its own moment, so a rental's history is written as a series of
// calls at chosen times, with no waiting.
class RentalsTest : public test::OpenedServiceTest {
 protected:
  // Builds a new repository per call with its clock stopped at the given moment. The lambda copies
  // that moment, so the repository may outlive the argument. The name passed here is what
  // createdBy holds afterwards.
  RentalRepository repository(const QDateTime& now) {
    return RentalRepository(service(), QStringLiteral("Samia"), [now] { return now; });
  }

  // A draft that is handed over at once unless told otherwise. A deposit or first payment of 0
  // stands for none: create() then gives the deposit the status "none" and stores no payment.
  static RentalDraft draft(const QString& name, const QDateTime& start, const QDateTime& due, double deposit = 0,
                           double firstPayment = 0, bool handOver = true) {
    RentalDraft d;
    d.customerName = name;
    d.startDate = start;
    d.dueDate = due;
    d.handOverNow = handOver;
    // Agrees with the two lines below: 12 × 100 + 2 × 900 = 3000. Balances in the tests are worked
    // out from this total, so changing it changes the amount to collect on the page.
    d.totalPrice = 3000;
    d.deposit = deposit;
    d.firstPayment = firstPayment;
    d.lines = {{std::nullopt, QStringLiteral("Chaise"), 12, 100}, {QStringLiteral("p1"), QStringLiteral("Table"), 2, 900}};
    return d;
  }
};

TEST_P(RentalsTest, CreatingDrawsReferencesAndHoldsTheDeposit) {
  const QDateTime now = at(2026, 6, 1, 10);
  EXPECT_TRUE(repository(now).all().empty());
  // The session must be open and active before create(), because the first payment is stored with
  // the id of the active session.
  openCashSession("s1", at(2026, 6, 1, 8));
  service().setActiveCashSessionId(QStringLiteral("s1"));
  const QString first = repository(now).create(draft("Nadia", now, at(2026, 6, 3, 18), 500, 1500));
  // Created a minute after the first, which gives the newest-first order something to sort on:
  // 10:01 comes before 10:00. Without the handover it stays "reserved" with no handover moment.
  const QString reserved = repository(now.addSecs(60)).create(draft("Karim", at(2026, 6, 5, 9), at(2026, 6, 6, 18), 0, 0, false));
  const RentalView nadia = repository(now).find(first).value();
  EXPECT_EQ(nadia.rental.reference, "L-0001");
  EXPECT_EQ(nadia.rental.status, "ongoing");
  EXPECT_EQ(nadia.rental.handedOverAt, now);
  EXPECT_EQ(nadia.rental.depositStatus, "held");
  EXPECT_EQ(nadia.rental.createdBy, "Samia");
  EXPECT_EQ(nadia.items.size(), 2u);
  ASSERT_EQ(nadia.payments.size(), 1u);
  EXPECT_EQ(nadia.payments[0].amount, 1500);
  EXPECT_EQ(nadia.payments[0].cashSessionId, "s1");
  const RentalView karim = repository(now).find(reserved).value();
  EXPECT_EQ(karim.rental.status, "reserved");
  EXPECT_EQ(karim.rental.handedOverAt, std::nullopt);
  EXPECT_EQ(karim.rental.depositStatus, "none");
  EXPECT_TRUE(karim.payments.empty());
  EXPECT_EQ(repository(now).all().front().rental.id, reserved) << "newest first";

  // Stored references reach L-0041 while the sequence would give 3; another form is ignored.
  sql::insert(database(), database().rentals(),
              RentalsCompanion::insert({.id = "old", .reference = "L-0041", .customerName = "Ancien", .startDate = now,
                                        .dueDate = now, .status = "returned", .totalPrice = 1.0, .createdAt = now,
                                        .updatedAt = now}));
  // Were the digits of this reference read despite the trailing letter, the next number would be
  // 10000 instead of 42.
  sql::insert(database(), database().rentals(),
              RentalsCompanion::insert({.id = "odd", .reference = "L-9999b", .customerName = "Ancien", .startDate = now,
                                        .dueDate = now, .status = "returned", .totalPrice = 1.0, .createdAt = now,
                                        .updatedAt = now}));
  EXPECT_EQ(repository(now).nextReference(), "L-0042");
  // Asking uses the number up: no rental is created between the two calls, yet the second gives
  // 43.
  EXPECT_EQ(repository(now).nextReference(), "L-0043");
  EXPECT_EQ(repository(now).find("gone"), std::nullopt);
}

TEST_P(RentalsTest, StepsReturnsAndPaymentsInTheCashSession) {
  openCashSession("old", at(2026, 6, 1, 8));
  service().setActiveCashSessionId(QStringLiteral("old"));
  // A reservation can already take money: these 1000 go into session "old", which is closed before
  // the next steps. The later deletion depends on this payment lying in a closed session.
  const QString id = repository(at(2026, 6, 1, 10)).create(draft("Nadia", at(2026, 6, 1, 10), at(2026, 6, 3, 18), 500, 1000, false));
  closeCashSession("old", at(2026, 6, 1, 20));
  openCashSession("s2", at(2026, 6, 2, 8));
  service().setActiveCashSessionId(QStringLiteral("s2"));
  repository(at(2026, 6, 2, 9)).handOver(id);
  // The caller names the status it believes the rental has. It is "ongoing" here because
  // handOver() ran just before.
  repository(at(2026, 6, 2, 10)).extend(id, "ongoing", at(2026, 6, 4, 18));
  const RentalRepository paying = repository(at(2026, 6, 2, 11));
  EXPECT_EQ(paying.addPayment(paying.find(id).value(), "cash", QStringLiteral("Solde"), 1200), RentalRepository::Outcome::Done);
  RentalView view = repository(at(2026, 6, 2, 12)).find(id).value();
  EXPECT_EQ(view.rental.status, "ongoing");
  EXPECT_EQ(view.rental.handedOverAt, at(2026, 6, 2, 9));
  EXPECT_EQ(view.rental.dueDate, at(2026, 6, 4, 18));
  // The payment at 11:00 moves updatedAt past the extension at 10:00, so a payment counts as a
  // change of the rental.
  EXPECT_EQ(view.rental.updatedAt, at(2026, 6, 2, 11));
  const CashSession session = sql::selectOne(database(), database().cashSessions(), "WHERE id = ?", {"s2"}).value();
  // The 1000 taken in session "old" stays out of this one's cash; the figure is the 1200 paid at
  // 11:00 alone.
  EXPECT_EQ(app::CashSummaryReader::read(database(), session, at(2026, 6, 2, 13)).rentalCash, 1200);

  // Payments come oldest first: index 0 is the 1000 of the closed session, which may no longer
  // change, and index 1 is the 1200 of the open one.
  EXPECT_EQ(repository(at(2026, 6, 2, 12)).deletePayment(view.payments[0].id), RentalRepository::Outcome::ClosedCashSession);
  EXPECT_EQ(repository(at(2026, 6, 2, 12)).deletePayment(view.payments[1].id), RentalRepository::Outcome::Done);
  EXPECT_EQ(repository(at(2026, 6, 2, 12)).find(id)->rental.updatedAt, at(2026, 6, 2, 11)) << "a deletion leaves the rental";

  // A full refund of 500 reads "returned". Keeping 200 of the 500 is enough for "kept". With no
  // deposit the status stays "none", even when an amount of 300 is passed as kept.
  const struct {
    double deposit;
    double kept;
    const char* state;
  } returns[] = {{500, 0, "returned"}, {500, 200, "kept"}, {0, 300, "none"}};
  for (const auto& r : returns) {
    SCOPED_TRACE(r.state);
    const QString rental = repository(at(2026, 6, 2, 9)).create(draft("Omar", at(2026, 6, 2, 9), at(2026, 6, 3, 9), r.deposit));
    repository(at(2026, 6, 6, 9)).markReturned(rental, r.deposit > 0, r.kept, 750);
    const RentalView back = repository(at(2026, 6, 6, 9)).find(rental).value();
    EXPECT_EQ(back.rental.status, "returned");
    EXPECT_EQ(back.rental.depositStatus, r.state);
    EXPECT_EQ(back.rental.lateFee, 750);
    // The count stops at the return: due on 3 June at 9:00 and back on 6 June at 9:00 makes 3
    // days, although it is asked as of 1 July, 28 days after the due date.
    EXPECT_EQ(back.lateDays(at(2026, 7, 1, 9)), 3);
  }

  // Returned and cancelled are final: no step takes a rental out of them, even asked from that very status.
  const QString back = repository(at(2026, 6, 2, 9)).create(draft("Omar", at(2026, 6, 2, 9), at(2026, 6, 3, 9)));
  repository(at(2026, 6, 6, 9)).markReturned(back, false, 0, 0);
  const QString dropped =
      repository(at(2026, 6, 2, 9)).create(draft("Lina", at(2026, 6, 5, 9), at(2026, 6, 6, 9), 0, 0, false));
  // Stops the test if the cancellation fails, since the loop below needs a rental that really is
  // cancelled.
  ASSERT_EQ(repository(at(2026, 6, 2, 10)).cancel(dropped, "reserved"), RentalRepository::Outcome::Done);
  for (const auto& [rental, status] : {std::pair{back, "returned"}, std::pair{dropped, "cancelled"}}) {
    SCOPED_TRACE(status);
    // Kept for comparison: a refused step must leave the due date and updatedAt as they were, not
    // merely return Changed.
    const Rental before = repository(at(2026, 6, 7, 9)).find(rental)->rental;
    EXPECT_EQ(repository(at(2026, 6, 7, 9)).extend(rental, status, at(2026, 6, 9, 9)), RentalRepository::Outcome::Changed);
    EXPECT_EQ(repository(at(2026, 6, 7, 9)).cancel(rental, status), RentalRepository::Outcome::Changed);
    const Rental after = repository(at(2026, 6, 7, 9)).find(rental)->rental;
    EXPECT_EQ(after.status, status);
    EXPECT_EQ(after.dueDate, before.dueDate);
    EXPECT_EQ(after.updatedAt, before.updatedAt);
  }
}

TEST_P(RentalsTest, RentableProductsLeaveVariantsOut) {
  // The cast gives the first tuple's third element the type const char*, which the deduced list
  // type then uses for the other two. A bare nullptr would make it std::nullptr_t, and "dress"
  // would not fit.
  for (const auto& [id, rentable, parent, active] :
       {std::tuple{"dress", true, (const char*)nullptr, false}, {"dress-m", true, "dress", true}, {"cake", false, nullptr, true}}) {
    ProductsCompanion row = ProductsCompanion::insert({.id = id, .type = "simple", .name = id, .slug = id,
                                                       .isVariable = false, .stock = 1, .warehouseStock = 1});
    row.isRentable = rentable;
    row.isActiveInPos = active;
    // A product without a parent leaves the field untouched, so it is not stored as a variant with
    // an empty parent id.
    if (parent) row.parentId = QString::fromUtf8(parent);
    sql::insert(database(), database().products(), row);
  }
  const std::vector<Product> products = repository(at(2026, 1, 1)).rentableProducts();
  // "dress-m" drops out for its parent and "cake" for not being rentable. "dress" stays although
  // it is not active in the till, so that flag does not decide what can be rented.
  ASSERT_EQ(products.size(), 1u);
  EXPECT_EQ(products.front().id, "dress");
}

TEST_P(RentalsTest, ThePageListsAttentionFirstAndCountsOpenRentals) {
  const QDateTime now = at(2026, 6, 10, 15);
  // Creates a rental as if at the moment "created", apart from the clock the page reads. The order
  // of the calls sets both the references, L-0001 to L-0005, and the newest-first order.
  const auto add = [&](const QString& name, const QDateTime& created, const QDateTime& start, const QDateTime& due,
                       bool handOver, double paid) {
    RentalDraft d = draft(name, start, due, 0, paid, handOver);
    // One customer has a phone, so the search for "0555" below can match a single rental.
    d.customerPhone = name == "Karim" ? std::optional<QString>("0555 11 22 33") : std::nullopt;
    return repository(created).create(d);
  };
  add("Late", at(2026, 6, 1), at(2026, 6, 1), at(2026, 6, 8, 18), true, 1000);
  const QString returned = add("Back", at(2026, 6, 2), at(2026, 6, 2), at(2026, 6, 3), true, 0);
  repository(at(2026, 6, 4)).markReturned(returned, false, 0, 0);
  add("Karim", at(2026, 6, 3), at(2026, 6, 3), at(2026, 6, 20, 18), true, 0);
  add("Today", at(2026, 6, 4), at(2026, 6, 4), at(2026, 6, 10, 18), true, 3000);
  add("Reserved", at(2026, 6, 5), at(2026, 6, 12), at(2026, 6, 14), false, 0);

  // Starts at a value no count can have, so a controller that never publishes is told apart from
  // one that publishes 0.
  int published = -1;
  app::RentalsController controller(service(), [&](int count) { published = count; }, [now] { return now; });
  controller.load();
  ASSERT_TRUE(test::waitUntil([&] { return !controller.isLoading(); }));
  // "Late" was due on 8 June, and "Today" is due at 18:00, three hours after the page's clock.
  // "Reserved" starts on 12 June and "Karim" is due on the 20th, so neither needs attention yet.
  EXPECT_EQ(published, 2);
  const app::RentalFigures figures = controller.figures();
  // A rental that is late or due today still counts as ongoing: "Late", "Karim" and "Today" make
  // three, and the two narrower figures below overlap with it.
  EXPECT_EQ(figures.ongoing, 3);
  EXPECT_EQ(figures.dueToday, 1);
  EXPECT_EQ(figures.late, 1);
  EXPECT_EQ(figures.reserved, 1);
  EXPECT_EQ(figures.toCollect, 2000 + 3000 + 0 + 3000) << "the returned rental's balance is not counted";
  // Rentals needing attention come first, and within both groups the newest first: "Today" (4
  // June) before "Late" (1 June), then "Reserved", "Karim" and "Back". The search ignores case and
  // reads phone, reference and line labels: "CHAISE" finds the five through the "Chaise" line of
  // the draft, "l-0003" the third one created.
  const struct {
    const char* filter;
    const char* search;
    QStringList names;
  } cases[] = {
      {"open", "", {"Today", "Late", "Reserved", "Karim"}},
      {"attention", "", {"Today", "Late"}},
      {"all", "", {"Today", "Late", "Reserved", "Karim", "Back"}},
      {"returned", "", {"Back"}},
      {"all", "0555", {"Karim"}},
      {"all", "CHAISE", {"Today", "Late", "Reserved", "Karim", "Back"}},
      {"all", "l-0003", {"Karim"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + " / " + c.search);
    // Both are set on each turn because the controller keeps them; a search left from the case
    // before would narrow the next list.
    controller.setFilter(QString::fromUtf8(c.filter));
    controller.setSearch(QString::fromUtf8(c.search));
    QStringList names;
    for (const RentalView& view : controller.shown()) names << view.rental.customerName;
    EXPECT_EQ(names, c.names);
  }
}

TEST_P(RentalsTest, TheAlertRingsUntilAcknowledgedAndAgainTheNextDayOrOnAChange) {
  // The service's clock reads this variable by reference, so assigning to it later moves the same
  // service to the next day.
  QDateTime now = at(2026, 6, 10, 9);
  const QString late = repository(at(2026, 6, 1)).create(draft("Late", at(2026, 6, 1), at(2026, 6, 8, 18)));
  // It was to start at 8:00 and is not handed over at 9:00, so a reservation whose start has
  // passed needs attention like an overdue rental.
  const QString reserved =
      repository(at(2026, 6, 2)).create(draft("Reserved", at(2026, 6, 10, 8), at(2026, 6, 10, 20), 0, 0, false));
  int rings = 0;
  int shown = 0;
  size_t listed = 0;
  // The test plays the dialog: it keeps the two callbacks handed to present and calls them when it
  // wants the alert answered or gone.
  app::RentalAlertService::Acknowledge answer;
  std::function<void()> gone;
  app::RentalAlertService alerts({.database = service(),
                                  .store = store(),
                                  .clock = [&] { return now; },
                                  .ring = [&] { ++rings; },
                                  .present =
                                      [&](const std::vector<RentalView>& rentals, const QDateTime&,
                                          app::RentalAlertService::Acknowledge acknowledge, std::function<void()> away) {
                                        ++shown;
                                        listed = rentals.size();
                                        answer = std::move(acknowledge);
                                        gone = std::move(away);
                                        return true;
                                      },
                                  .ringEvery = std::chrono::milliseconds(20)});
  bool opened = false;
  alerts.setOnOpenRentals([&] { opened = true; });
  // Tells whether this check brought a new alert. The counter is compared after settle(), so that
  // an alert arriving after check() returns is still seen.
  const auto checked = [&] {
    const int before = shown;
    alerts.check();
    test::settle();
    return shown > before;
  };

  EXPECT_TRUE(checked());
  EXPECT_EQ(listed, 2u);
  EXPECT_EQ(alerts.attentionCount(), 2);
  EXPECT_TRUE(test::waitUntil([&] { return rings >= 3; })) << "it rings every interval";
  EXPECT_FALSE(checked()) << "one alert at a time";
  // True acknowledges and also opens the rentals through the callback set above; false, used
  // further down, acknowledges alone.
  answer(true);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(alerts.isRinging());
  // The stored form is an object keyed by day, holding an array with one entry per acknowledged
  // rental.
  const QJsonObject stored = store().value(app::RentalAlertService::kAckKey).toObject();
  EXPECT_EQ(stored.keys(), QStringList{"2026-06-10"});
  EXPECT_EQ(stored.value("2026-06-10").toArray().size(), 2);
  EXPECT_FALSE(checked()) << "acknowledged today in the same state";

  // Handed over, the rental is now ongoing and due at 20:00 the same day. It still needs
  // attention, but in another state than the one acknowledged.
  repository(at(2026, 6, 10, 10)).handOver(reserved);
  EXPECT_TRUE(checked()) << "a status change rings again";
  // Stands for the alert disappearing without an answer.
  gone();
  EXPECT_FALSE(alerts.isRinging()) << "the ringing stops whenever the alert goes away";
  answer(false);

  now = at(2026, 6, 11, 9);
  repository(now).markReturned(late, false, 0, 0);
  // Text where an object is expected.
  store().setValue(app::RentalAlertService::kAckKey, QJsonValue(QStringLiteral("unreadable")));
  EXPECT_TRUE(checked()) << "an unreadable acknowledgement counts as nothing acknowledged";
  EXPECT_EQ(listed, 1u) << "the returned rental needs nothing; the other is now a day late";
  answer(false);
  // The acknowledgement replaces the unreadable text with a fresh object holding the new day.
  EXPECT_EQ(store().value(app::RentalAlertService::kAckKey).toObject().keys(), QStringList{"2026-06-11"});
}

TEST_P(RentalsTest, TheAlertRingsOverTheShownWindowWhenAnotherProgramIsActive) {
  repository(at(2026, 6, 1)).create(draft("Late", at(2026, 6, 1), at(2026, 6, 8, 18)));
  int rings = 0;
  bool presentedInactive = false;
  app::RentalAlertService alerts(
      {.database = service(),
       .store = store(),
       .clock = [] { return at(2026, 6, 10, 9); },
       .ring = [&] { ++rings; },
       .present =
           [&](const std::vector<RentalView>& rentals, const QDateTime& now, std::function<void(bool)> acknowledge,
               std::function<void()> gone) {
             // Read before the dialog is made, since showing it may itself activate a window.
             presentedInactive = QApplication::activeWindow() == nullptr;
             return app::RentalAlertDialog::present(rentals, now, std::move(acknowledge), std::move(gone));
           },
       .ringEvery = std::chrono::milliseconds(20)});
  // The cashier went on to the browser a reminder opened: the till's window is shown, not active.
  QWidget window;
  window.resize(800, 600);
  window.show();
  // The activation that showing asks for lands first, then the window loses it.
  test::settle();
  QApplication::setActiveWindow(nullptr);
  // The case under test depends on this; with an active window the rest would pass without proving
  // anything.
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  alerts.check();
  test::settle();
  EXPECT_TRUE(presentedInactive) << "no window of the program was active when the alert came";
  EXPECT_TRUE(alerts.isRinging());
  // Looked up among the window's children: the alert must attach to the window that is shown, even
  // though it is not the active one.
  auto* alert = window.findChild<app::RentalAlertDialog*>();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(alert->isVisible());
  EXPECT_TRUE(test::waitUntil([&] { return rings >= 2; }));
  // Its button shows the bell silenced.
  EXPECT_FALSE(test::button(*alert, "Arrêter la sonnerie")->icon().isNull());
  // The click goes through the real dialog to the acknowledge callback, and that ends the ringing.
  test::button(*alert, "Arrêter la sonnerie")->click();
  EXPECT_FALSE(alerts.isRinging());
}

ZIVORA_ON_BOTH_ENGINES(RentalsTest);

}  // namespace
}  // namespace zivora
