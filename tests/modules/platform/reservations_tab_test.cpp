// The reservations tab against a fake platform on loopback: the filters, the buttons each status offers, a
// confirmation, a new time and a refused load; and the range a new time is picked in.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QPushButton>

#include "modules/platform/controllers/reservations_controller.h"
#include "modules/platform/views/reservations_tab.h"
#include "platform_tab_fixture.h"

namespace zivora {
namespace {

using app::ReservationsController;
using test::FakeAnswer;

// Checks the days offered for moving a reservation, then the reservations tab itself against
// queued platform answers. Today is fixed and handed to the tab as its clock, and the date picker
// is replaced by a function that records where it would start and returns a prepared time, so no
// dialog blocks the test. A successful change uses two answers, the update and the list read
// again, and requests are checked by their position in the platform's log.
const QDateTime kToday(QDate(2026, 12, 14), QTime(20, 0));

TEST(RescheduleRange, StartsWithinTodayAndAYearAhead) {
  // With today at 14 December 2026, 20:00, no reserved time starts the picker a day later at the
  // same hour. A past day moves up to today and a day too far ahead moves back to 14 December
  // 2027, both keeping their time of day. Inside the range only the seconds are dropped: 19:45:30
  // becomes 19:45.
  const struct {
    std::optional<QDateTime> reservedAt;
    QDateTime initial;
  } cases[] = {{std::nullopt, QDateTime(QDate(2026, 12, 15), QTime(20, 0))},
               {QDateTime(QDate(2026, 12, 1), QTime(12, 30)), QDateTime(QDate(2026, 12, 14), QTime(12, 30))},
               {QDateTime(QDate(2026, 12, 20), QTime(19, 45, 30)), QDateTime(QDate(2026, 12, 20), QTime(19, 45))},
               {QDateTime(QDate(2028, 3, 1), QTime(9, 0)), QDateTime(QDate(2027, 12, 14), QTime(9, 0))}};
  for (const auto& c : cases) {
    const ReservationsController::Reschedule range = ReservationsController::rescheduleRange(c.reservedAt, kToday);
    // The bounds follow today alone, so they are the same whatever date the reservation had.
    EXPECT_EQ(range.first, QDate(2026, 12, 14));
    EXPECT_EQ(range.last, QDate(2027, 12, 14));
    EXPECT_EQ(range.initial, c.initial) << c.initial.toString().toStdString();
  }
}

// The time is local 19:30 written in UTC, so the text sent depends on the time zone of the machine
// running the test.
QJsonObject reservationJson(const QString& id, const QString& name, const QString& status) {
  return {{"id", id},
          {"name", name},
          {"phone", "0550 12 34 56"},
          {"reserved_at", QDateTime(QDate(2026, 12, 20), QTime(19, 30)).toUTC().toString(Qt::ISODate)},
          {"status", status}};
}

// An empty array is still a successful load, which the tab shows as "Aucune réservation."
FakeAnswer listOf(const QJsonArray& reservations) { return FakeAnswer::json(200, QJsonObject{{"data", reservations}}); }

class ReservationsTabTest : public test::PlatformTabTest {
 protected:
  // The tab takes ownership of the controller through show(). The picker reads `picked` when it is
  // called, so a test can change the answer between two taps.
  void showTab(bool canModify) {
    auto* controller = new ReservationsController(*api);
    show(new app::ReservationsTab(
        *controller, canModify,
        [this](const ReservationsController::Reschedule& range, QWidget*) -> std::optional<QDateTime> {
          pickedFrom << range.initial;
          return picked;
        },
        [] { return kToday; }), controller);
  }

  // Hidden buttons are left out, since a card may hold a button without offering it.
  int visibleButtons(const QString& text) const {
    int count = 0;
    for (QPushButton* button : shown->findChildren<QPushButton*>()) count += button->text() == text && button->isVisible();
    return count;
  }

  // Empty stands for a picker closed without a choice.
  std::optional<QDateTime> picked;
  // Gains one entry each time the picker is opened, given up or not.
  QList<QDateTime> pickedFrom;
};

TEST_P(ReservationsTabTest, FiltersButtonsConfirmationAndNewTime) {
  platform.enqueue(listOf({reservationJson("r1", "Samia", "pending"), reservationJson("r2", "Karim", "confirmed"),
                           reservationJson("r3", "Lina", "cancelled")}));
  showTab(true);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Samia"); }));
  // The first filter asks for upcoming reservations and names no status.
  EXPECT_EQ(platform.requests().at(0).query.queryItemValue("upcoming"), "1");
  EXPECT_FALSE(platform.requests().at(0).query.hasQueryItem("status"));
  // The pending card offers all three actions, the confirmed one can be moved or cancelled, and
  // the cancelled one offers nothing: 1, 2 and 2 buttons.
  EXPECT_EQ(visibleButtons("Confirmer"), 1);
  EXPECT_EQ(visibleButtons("Reporter"), 2);
  EXPECT_EQ(visibleButtons("Annuler"), 2);

  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", reservationJson("r1", "Samia", "confirmed")}}));
  platform.enqueue(listOf({reservationJson("r1", "Samia", "confirmed")}));
  tapButton("Confirmer");
  // "Samia" is on screen both before and after, so it is the disappearance of "Karim" that proves
  // the new list has replaced the old one.
  ASSERT_TRUE(test::waitUntil([&] { return platform.requests().size() == 3 && !test::shows(*shown, "Karim") && test::shows(*shown, "Samia"); }));
  EXPECT_EQ(platform.requests().at(1).json(), (QJsonObject{{"status", "confirmed"}}));
  EXPECT_TRUE(test::banners().contains(QString::fromUtf8("Réservation: Samia : Confirmée")));

  // A picker given up sends nothing; a time picked is sent as local time.
  tapButton("Reporter");
  EXPECT_EQ(platform.requests().size(), 3);
  picked = QDateTime(QDate(2026, 12, 21), QTime(21, 15));
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", reservationJson("r1", "Samia", "rescheduled")}}));
  platform.enqueue(listOf({}));
  tapButton("Reporter");
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, QString::fromUtf8("Aucune réservation.")); }));
  // Requests 0 to 2 were the first list, the confirmation and its reload. The new time is request
  // 3 and its reload request 4, which leaves 5 and 6 to the two filters below.
  EXPECT_EQ(platform.requests().at(3).json(), (QJsonObject{{"status", "rescheduled"}, {"reserved_at", "2026-12-21 21:15"}}));
  EXPECT_EQ(pickedFrom.size(), 2);

  // The other filters, and a refused load shown in place of the list (once the snackbar over the chips is gone).
  ASSERT_TRUE(test::waitUntil([] { return test::banners().isEmpty(); }));
  platform.enqueue(FakeAnswer::json(500, QJsonObject{{"message", "Erreur du serveur"}}));
  tapButton("En attente");
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Erreur du serveur"); }));
  // Filtering by status drops the upcoming limit, and "Toutes" below sends neither parameter.
  EXPECT_EQ(platform.requests().at(5).query.queryItemValue("status"), "pending");
  EXPECT_FALSE(platform.requests().at(5).query.hasQueryItem("upcoming"));
  platform.enqueue(listOf({reservationJson("r3", "Lina", "cancelled")}));
  tapButton("Toutes");
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Lina"); }));
  EXPECT_FALSE(platform.requests().at(6).query.hasQueryItem("status"));
  EXPECT_FALSE(platform.requests().at(6).query.hasQueryItem("upcoming"));
}

TEST_P(ReservationsTabTest, ReadOnlyCardsHaveNoButton) {
  // A pending reservation is the one with the most actions to hide. Waiting for its name first
  // makes sure the count of zero is not that of an empty tab.
  platform.enqueue(listOf({reservationJson("r1", "Samia", "pending")}));
  showTab(false);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Samia"); }));
  EXPECT_EQ(visibleButtons("Confirmer") + visibleButtons("Reporter") + visibleButtons("Annuler"), 0);
}

// The platform screen on its reservations tab, at 1280×720 in both languages; saved into the folder named by
// ZIVORA_PLATFORM_SCREENSHOTS.
TEST_P(ReservationsTabTest, PicturesInFrenchAndArabic) {
  picturesInFrenchAndArabic(
      {"tickets", "reviews", "reservations:view", "reservations:modify"}, app::PlatformTab::Reservations,
      [this] {
        platform.enqueue(listOf({reservationJson("r1", "Samia", "pending"), reservationJson("r2", "Karim", "confirmed"),
                                 reservationJson("r3", "Lina", "cancelled")}));
      },
      [this](const app::PlatformTabAccess& access, QWidget* parent) -> QWidget* {
        // Built here and not with showTab() because the page gives the parent and owns the tab.
        // The controller hangs on the tab so that both go with the page of each language.
        auto* controller = new ReservationsController(*api);
        auto* tab = new app::ReservationsTab(
            *controller, access.canModify,
            [](const ReservationsController::Reschedule&, QWidget*) -> std::optional<QDateTime> { return {}; },
            [] { return kToday; }, parent);
        controller->setParent(tab);
        return tab;
      },
      "Lina", "platform-reservations");
}

// Runs the parameterised tests on SQLite alone.
INSTANTIATE_TEST_SUITE_P(Engines, ReservationsTabTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
