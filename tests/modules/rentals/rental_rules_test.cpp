// What a rental shows at a given moment, in two time zones (one of them moves its clocks), when a new one is due, and
// the reminder text.
#include <gtest/gtest.h>

#include "modules/rentals/controllers/new_rental_form.h"
#include "modules/rentals/controllers/rental_reminder.h"
#include "modules/rentals/controllers/rental_status.h"
#include "support/pinned_time_zone.h"

namespace zivora {
namespace {

using app::RentalStatus;
using app::RentalView;

// Checks the rental rules as plain calculations, with no database or screen: rentalOf fills a view
// in memory, and the moment it is looked at is passed in as an argument. Every rental made here
// costs 3000 with a late fee of 500, so it owes 3500 before any payment. Dates come from on(), in
// local time, which is why the tests about days and clock changes pin a time zone first.
RentalView rentalOf(const char* status, const QDateTime& start, const QDateTime& due,
                    std::optional<QDateTime> returned = std::nullopt) {
  RentalView view;
  view.rental.id = QStringLiteral("r1");
  view.rental.reference = QStringLiteral("L-0007");
  view.rental.customerName = QStringLiteral("Nadia");
  view.rental.status = QString::fromUtf8(status);
  view.rental.startDate = start;
  view.rental.dueDate = due;
  view.rental.returnedAt = returned;
  view.rental.totalPrice = 3000;
  view.rental.lateFee = 500;
  return view;
}

// The year is fixed, which keeps the weekday in the reminder text and the dates of the clock
// changes the same on each run.
QDateTime on(int month, int day, int hour, int minute = 0) { return {QDate(2026, month, day), QTime(hour, minute)}; }

TEST(RentalViewTest, LateDaysAndLabelsAtFixedClocksInBothZones) {
  for (const char* zone : {"Africa/Algiers", "Europe/Paris"}) {
    SCOPED_TRACE(zone);
    // Pinned before the table below is built, since its dates are local times and take their
    // meaning from the current zone.
    test::PinnedTimeZone pinned(zone);
    // Late days count dates, not spans of 24 hours: due on the 27th at 18:00, a rental is 0 days
    // late at 23:00 and 1 day late at 00:05. From 28 March 23:00 to 30 March 00:30 barely a day
    // passes, yet two dates do. For a returned rental the count stops at the return, 24 to 27
    // March = 3, whatever the present date.
    const struct {
      const char* what;
      const char* status;
      QDateTime start, due;
      std::optional<QDateTime> returned;
      QDateTime now;
      int lateDays;
      const char* label;
    } cases[] = {
        {"due today 18:00 seen at 23:00", "ongoing", on(3, 20, 9), on(3, 27, 18), std::nullopt, on(3, 27, 23), 0,
         "À rendre aujourd’hui"},
        {"the next day at 00:05", "ongoing", on(3, 20, 9), on(3, 27, 18), std::nullopt, on(3, 28, 0, 5), 1,
         "En retard · 1 j"},
        {"across the spring clock change", "ongoing", on(3, 27, 9), on(3, 28, 23), std::nullopt, on(3, 30, 0, 30), 2,
         "En retard · 2 j"},
        {"reserved, starting today", "reserved", on(3, 27, 18), on(3, 29, 18), std::nullopt, on(3, 27, 8), 0,
         "À remettre"},
        {"reserved, starting tomorrow", "reserved", on(3, 28, 9), on(3, 29, 18), std::nullopt, on(3, 27, 8), 0,
         "Réservée"},
        {"reserved, due date past: late days, not late", "reserved", on(3, 28, 9), on(3, 29, 18), std::nullopt,
         on(4, 2, 8), 4, "À remettre"},
        {"with the customer, due later", "ongoing", on(3, 20, 9), on(3, 29, 18), std::nullopt, on(3, 27, 8), 0,
         "Chez le client"},
        {"returned three days late keeps them", "returned", on(3, 20, 9), on(3, 24, 18), on(3, 27, 10), on(4, 10, 8), 3,
         "Rendue"},
        {"cancelled", "cancelled", on(3, 20, 9), on(3, 24, 18), std::nullopt, on(4, 10, 8), 0, "Annulée"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      const RentalView view = rentalOf(c.status, c.start, c.due, c.returned);
      EXPECT_EQ(view.lateDays(c.now), c.lateDays);
      EXPECT_EQ(RentalStatus::of(view, c.now).label, QString::fromUtf8(c.label));
      // Late days alone do not make a rental late: the reserved one with 4 and the returned one
      // with 3 are both expected not to be.
      EXPECT_EQ(view.isLate(c.now), view.rental.status == "ongoing" && c.lateDays > 0);
    }
  }
}

TEST(RentalViewTest, BalanceItemsAndSuggestedFee) {
  RentalView view = rentalOf("ongoing", on(3, 1, 9), on(3, 4, 18));
  for (double amount : {1000.0, 1500.0}) {
    RentalPayment payment;
    payment.amount = amount;
    view.payments.push_back(payment);
  }
  // 3000 + 500 − (1000 + 1500) = 1000: the late fee is owed along with the price.
  EXPECT_EQ(view.balance(), 1000);
  view.payments.front().amount = 5000;
  // 6500 paid against 3500 owed gives 0 and not −3000, so an overpayment never shows as a negative
  // balance.
  EXPECT_EQ(view.balance(), 0);
  EXPECT_EQ(view.itemsLabel(), "");
  for (const auto& [name, quantity] : {std::pair{"Chaise", 1}, {"Table", 12}}) {
    RentalItem item;
    item.productName = QString::fromUtf8(name);
    item.quantity = quantity;
    view.items.push_back(item);
  }
  // A quantity of 1 is left out. Each name sits between Unicode isolate marks, so a name written
  // right to left does not reorder the text around it.
  EXPECT_EQ(view.itemsLabel(), "\u2068Chaise\u2069, 12 × \u2068Table\u2069");
  EXPECT_EQ(view.suggestedLateFee(on(3, 7, 9)), 0) << "no fee agreed";
  view.rental.lateFeePerDay = 250;
  // From 4 to 7 March is 3 days, at 250 a day; the fee of 500 already on the rental plays no part.
  EXPECT_EQ(view.suggestedLateFee(on(3, 7, 9)), 750);
}

// A new rental is due at 18:00 on the date two days after today's, also when a change of clock lies between.
TEST(NewRentalFormTest, IsDueAtSixPmTwoDatesAhead) {
  const test::PinnedTimeZone paris("Europe/Paris");
  const struct {
    QDateTime now;
    QDateTime due;
  } cases[] = {
      {on(3, 28, 23, 30), on(3, 30, 18)},   // 29 March lasts 23 hours
      {on(10, 25, 0, 30), on(10, 27, 18)},  // 25 October lasts 25 hours
  };
  // Adding 48 hours would miss the date in both cases: from 28 March 23:30 it lands on 31 March at
  // 00:30, and from 25 October 00:30 on 26 October at 23:30.
  for (const auto& c : cases) EXPECT_EQ(app::NewRentalForm(c.now).due, c.due) << c.now.toString(Qt::ISODate).toStdString();
}

TEST(RentalReminderTest, LateAndFriendlyTexts) {
  RentalView view = rentalOf("ongoing", on(12, 1, 9), on(12, 13, 19, 24));
  RentalItem item;
  item.productName = "Robe";
  item.quantity = 1;
  view.items.push_back(item);
  EXPECT_EQ(app::RentalReminder::text(view, "Lina", on(12, 15, 9)),
            "Bonjour \u2068Nadia\u2069, la location L-0007 (\u2068Robe\u2069) devait être rendue le dim. 13 déc. · "
            "19:24. Merci de nous la "
            "rapporter au plus vite. Reste à régler : 3\u202F500 DA. Lina");
  // Before the due date the text only reminds; the 3500 DA still owed, which the late text asks
  // for, is not mentioned.
  EXPECT_EQ(app::RentalReminder::text(view, "", on(12, 12, 9)),
            "Bonjour \u2068Nadia\u2069, petit rappel : la location L-0007 (\u2068Robe\u2069) est à rendre le dim. 13 "
            "déc. · 19:24. Merci !");
}

}  // namespace
}  // namespace zivora
