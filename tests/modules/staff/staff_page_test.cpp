// The staff screen driven through its widgets: an employee added, edited, switched off and on and deleted through the
// cards and dialogs, and a picked hire day stored as its first moment; a salary and an advance recorded, refused amounts
// keeping their dialog open, and the history with its totals before and after a payment is deleted; the pictures of
// the screen in French and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <memory>

#include "core/database/database_service.h"
#include "core/database/table_statements.h"
#include "modules/staff/controllers/staff_controller.h"
#include "modules/staff/views/staff_page.h"
#include "support/opened_service_fixture.h"
#include "support/pinned_time_zone.h"
#include "support/screen_fixture.h"
#include "support/utc_moment.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

// Drives the staff screen as a user would, finding buttons and fields by their visible French text
// and checking what the page, its dialogs and the tables then hold. The tests build the page over
// a controller that reads its time from a variable of the fixture, so dates and payment order are
// fixed by the test. Reloads and dialogs finish later than the tap that starts them, so each step
// waits for its result before the next one. The page refers to the controller, and the controller
// to the fixture's service, so they are built in that order and released in reverse.
class StaffPageTest : public test::WithScreens<test::OpenedServiceTest> {
 protected:
  // The page goes first because it holds a reference to the controller; both go before the base
  // fixture's own teardown, while the service that the controller was built on is still there.
  void TearDown() override {
    page.reset();
    controller.reset();
    WithScreens::TearDown();
  }

  // Calling this again replaces the controller first, so a test that shows the page twice must
  // reset the page beforehand, or the old page would outlive the controller it refers to. The
  // final wait lets the first load end before the test looks at the list.
  void showPage() {
    controller = std::make_unique<app::StaffController>(service(), [this] { return now; });
    page = std::make_unique<app::StaffPage>(*controller);
    page->resize(1280, 720);
    test::showActive(*page);
    ASSERT_TRUE(test::waitUntil([this] { return !controller->isLoading(); }));
  }

  // Polls until the active modal window is a visible dialog with this title. The wait's own result
  // is dropped: after a timeout `found` may be null or another dialog, so the title is compared
  // once more and a mismatch gives null. Callers must check for null before using the dialog.
  static QDialog* modal(const QString& title) {
    QDialog* found = nullptr;
    test::waitUntil([&] {
      found = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      return found && found->isVisible() && found->windowTitle() == title;
    });
    return found && found->windowTitle() == title ? found : nullptr;
  }

  // Only compares the pointer and never reads through it, so it stays valid to call when the
  // dialog has already been destroyed.
  static bool closed(QDialog* dialog) {
    return test::waitUntil([dialog] { return QApplication::activeModalWidget() != dialog; });
  }

  // Asks for the end of loading as well as the text, so that a text left from before a reload
  // doesn't pass too early.
  bool listed(const QString& text) {
    return test::waitUntil([&] { return !controller->isLoading() && test::shows(*page, text); });
  }

  // An ASSERT that fails in here ends this helper only, not the test that called it.
  void addEmployee(const QString& name, const QString& phone, const QString& salary) {
    test::tap(test::button(*page, "Ajouter"));
    QDialog* dialog = modal("Nouvel employé");
    ASSERT_NE(dialog, nullptr);
    test::type(test::field(*dialog, "Nom complet *"), name);
    test::type(test::field(*dialog, "Téléphone"), phone);
    test::type(test::field(*dialog, "Salaire de base (DA)"), salary);
    test::tap(test::button(*dialog, "Enregistrer"));
    ASSERT_TRUE(closed(dialog));
    ASSERT_TRUE(listed(name));
  }

  // The controller's clock reads this member at each call, so a test that changes it moves the
  // time for a controller already built.
  QDateTime now = QDateTime(QDate(2026, 3, 15), QTime(10, 0));
  // Declared before the page so that, members being destroyed in reverse order, the page still
  // goes first.
  std::unique_ptr<app::StaffController> controller;
  std::unique_ptr<app::StaffPage> page;
};

TEST_P(StaffPageTest, AnEmployeeIsAddedEditedSwitchedAndDeleted) {
  showPage();
  EXPECT_TRUE(test::shows(*page, "Aucun employé"));

  test::tap(test::button(*page, "Ajouter"));
  QDialog* dialog = modal("Nouvel employé");
  ASSERT_NE(dialog, nullptr);
  // The hire day starts as the day of the fixture's clock.
  EXPECT_NE(test::button(*dialog, "Date d'embauche : 15/03/2026"), nullptr);
  // A blank name does nothing; an unreadable salary says so; both keep the dialog open.
  test::type(test::field(*dialog, "Nom complet *"), "   ");
  test::tap(test::button(*dialog, "Enregistrer"));
  test::settle();
  EXPECT_TRUE(dialog->isVisible());
  // The spaces around the name must be gone once saved: the edit dialog below expects exactly
  // "Amel Haddad".
  test::type(test::field(*dialog, "Nom complet *"), " Amel Haddad ");
  test::type(test::field(*dialog, "Salaire de base (DA)"), "1.234,50");
  test::tap(test::button(*dialog, "Enregistrer"));
  test::settle();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(test::shows(*dialog, app::StaffController::kSalaryError));
  test::type(test::field(*dialog, "Salaire de base (DA)"), "25000,50");
  test::tap(test::button(*dialog, "Enregistrer"));
  ASSERT_TRUE(closed(dialog));
  ASSERT_TRUE(listed("Amel Haddad"));
  EXPECT_TRUE(test::shows(*page, "25\u202F000,50 DA/mois"));
  EXPECT_TRUE(test::shows(*page, "15/03/2026"));
  EXPECT_FALSE(test::shows(*page, "0550 12 34 56"));

  test::tap(test::button(*page, "Modifier"));
  dialog = modal("Modifier l'employé");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(test::field(*dialog, "Nom complet")->text(), "Amel Haddad");
  // The field is filled with the plain number, without grouping or a trailing zero, while the card
  // shows 25 000,50. It is saved untouched below, so the same amount on the card afterwards proves
  // that this form is read back correctly.
  EXPECT_EQ(test::field(*dialog, "Salaire de base (DA)")->text(), "25000.5");
  test::type(test::field(*dialog, "Nom complet"), "Amel Benali");
  test::type(test::field(*dialog, "Téléphone"), " 0550 12 34 56 ");
  test::tap(test::button(*dialog, "Enregistrer"));
  ASSERT_TRUE(closed(dialog));
  ASSERT_TRUE(listed("Amel Benali"));
  EXPECT_TRUE(test::shows(*page, "0550 12 34 56"));
  EXPECT_TRUE(test::shows(*page, "25\u202F000,50 DA/mois"));

  // Each button is named for what it will do, so "Activer" appearing shows that the employee is
  // now off. An employee switched off stays in the list.
  test::tap(test::button(*page, "Désactiver"));
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*page, "Activer") != nullptr; }));
  EXPECT_TRUE(test::shows(*page, "Amel Benali"));
  test::tap(test::button(*page, "Activer"));
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*page, "Désactiver") != nullptr; }));
  ASSERT_TRUE(listed("Amel Benali"));

  test::tap(test::button(*page, "Supprimer"));
  auto* confirm = qobject_cast<QMessageBox*>(modal("Confirmer"));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->text(), "Supprimer l'employé Amel Benali ?");
  // The question's own buttons: a box still placing them would take a tap for its neighbour.
  test::button(*confirm, "Annuler")->click();
  ASSERT_TRUE(listed("Amel Benali"));
  test::tap(test::button(*page, "Supprimer"));
  confirm = qobject_cast<QMessageBox*>(modal("Confirmer"));
  ASSERT_NE(confirm, nullptr);
  test::button(*confirm, "Supprimer")->click();
  ASSERT_TRUE(listed("Aucun employé"));
  // The row itself must be gone from the table, not just hidden from the list.
  EXPECT_TRUE(sql::select(database(), database().staff()).empty());
}

// A hire day picked where the clock skips its midnight is stored as that day's first moment.
TEST_P(StaffPageTest, APickedHireDayIsStoredAsItsFirstMoment) {
  // Santiago jumps from 00:00 to 01:00 on 7 September 2025.
  const test::PinnedTimeZone santiago("America/Santiago");
  // Shown only after the zone is pinned, so the page and the picked day work in Santiago's time.
  showPage();
  test::tap(test::button(*page, "Ajouter"));
  QDialog* dialog = modal("Nouvel employé");
  ASSERT_NE(dialog, nullptr);
  test::type(test::field(*dialog, "Nom complet *"), "Amel Haddad");
  // Set up before the tap, since the tap is what opens the calendar.
  test::pickOnNextCalendar(QDate(2025, 9, 7));
  test::tap(test::button(*dialog, "Date d'embauche : 15/03/2026"));
  ASSERT_NE(test::button(*dialog, "Date d'embauche : 07/09/2025"), nullptr);
  test::tap(test::button(*dialog, "Enregistrer"));
  ASSERT_TRUE(closed(dialog));
  ASSERT_TRUE(listed("Amel Haddad"));
  EXPECT_TRUE(test::shows(*page, "07/09/2025"));
  const auto staff = sql::select(database(), database().staff());
  ASSERT_EQ(staff.size(), 1u);
  // The day begins at 01:00 there, at UTC-03:00, which is 04:00 UTC.
  EXPECT_EQ(staff.front().hireDate.toUTC(), test::utc(2025, 9, 7, 4));
}

TEST_P(StaffPageTest, PaymentsAreRecordedAndTheHistoryAddsThemUp) {
  showPage();
  addEmployee("Karim", "", "30000");

  test::tap(test::button(*page, "Payer salaire"));
  QDialog* dialog = modal("Paiement salaire - Karim");
  ASSERT_NE(dialog, nullptr);
  // The amount is proposed from the base salary.
  EXPECT_EQ(test::field(*dialog, "Montant (DA)")->text(), "30000");
  test::type(test::field(*dialog, "Description (mois, période...)"), "mars");
  test::tap(test::button(*dialog, "Enregistrer"));
  ASSERT_TRUE(closed(dialog));
  EXPECT_TRUE(test::waitUntil([] { return test::banners().contains("Succès: Salaire enregistré"); }));

  // An hour later, so that the advance is the newer payment and comes first in the history.
  now = now.addSecs(3600);
  test::tap(test::button(*page, "Accompte"));
  dialog = modal("Accompte - Karim");
  ASSERT_NE(dialog, nullptr);
  // Nothing typed, zero, and a text with two commas are all refused with the same message.
  for (const char* typed : {"", "0", "1500,50,1"}) {
    SCOPED_TRACE(typed);
    test::type(test::field(*dialog, "Montant (DA)"), typed);
    test::tap(test::button(*dialog, "Enregistrer"));
    test::settle();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(test::shows(*dialog, "Saisissez un montant supérieur à 0."));
  }
  test::type(test::field(*dialog, "Montant (DA)"), "1500,50");
  test::tap(test::button(*dialog, "Enregistrer"));
  ASSERT_TRUE(closed(dialog));
  EXPECT_TRUE(test::waitUntil([] { return test::banners().contains("Succès: Accompte enregistré"); }));

  test::tap(test::button(*page, "Historique des paiements"));
  dialog = modal("Historique des paiements");
  ASSERT_NE(dialog, nullptr);
  // The history labels the payment "Acompte", while the button and the description say "Accompte".
  // Neither text contains the other, so this waits for the history's own label.
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*dialog, "Acompte"); }));
  EXPECT_TRUE(test::shows(*dialog, "Salaire de base : 30\u202F000,00 DA / mois"));
  EXPECT_TRUE(test::shows(*dialog, "30\u202F000,00 DA"));
  EXPECT_TRUE(test::shows(*dialog, "1\u202F500,50 DA"));
  // The total of both payments: 30 000,00 + 1 500,50 = 31 500,50.
  EXPECT_TRUE(test::shows(*dialog, "31\u202F500,50 DA"));
  EXPECT_TRUE(test::shows(*dialog, "Salaire"));

  // The advance, newest first, is deleted; the totals drop by its amount.
  test::tap(test::button(*dialog, "Supprimer"));
  auto* confirm = qobject_cast<QMessageBox*>(modal("Supprimer ce paiement ?"));
  ASSERT_NE(confirm, nullptr);
  // The description sits between Unicode isolate marks, which keep its writing direction from
  // reordering the amount beside it.
  EXPECT_EQ(confirm->text(), QString::fromUtf16(u"\u2068Accompte - Karim\u2069 · 1\u202F500,50 DA"));
  test::tap(test::button(*confirm, "Supprimer"));
  ASSERT_TRUE(test::waitUntil([&] { return !test::shows(*dialog, "Acompte"); }));
  // The totals are redrawn on their own after the list: wait for them too.
  EXPECT_TRUE(test::waitUntil([&] { return test::shows(*dialog, "0,00 DA"); }));
  // Payments are kept as rows of the expenses table; of the two recorded, the salary remains.
  EXPECT_EQ(sql::select(database(), database().expenses()).size(), 1u);
  test::tap(test::button(*dialog, "Fermer"));
  EXPECT_TRUE(closed(dialog));
}

TEST_P(StaffPageTest, PicturesInFrenchAndArabic) {
  // The rows differ where the cards do: one person has no phone and is inactive, and one salary
  // has a half dinar.
  const struct {
    const char* name;
    const char* phone;
    double salary;
    bool active;
  } people[] = {{"Amel Haddad", "0550 12 34 56", 45000, true},
                {"Karim Benali", "0661 98 76 54", 38500.5, true},
                {"Nadia Saidi", nullptr, 32000, false},
                {"Yacine Ferhat", "0770 11 22 33", 125000, true}};
  for (const auto& person : people) {
    StaffCompanion row = StaffCompanion::insert({.id = person.name, .name = person.name, .baseSalary = person.salary,
                                                 .isActive = person.active, .hireDate = QDateTime(QDate(2023, 9, 1), {}),
                                                 .createdAt = now});
    // Left unset for a null phone, so the row has no phone rather than an empty one.
    if (person.phone) row.phone = QString(person.phone);
    sql::insert(database(), database().staff(), row);
  }
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    // Applied before the page is built, so that its widgets are created in that language.
    test::applyTheme(language);
    showPage();
    const QImage picture = test::pagePicture(*page, "ZIVORA_STAFF_SCREENSHOTS", QStringLiteral("staff-%1.png").arg(language));
    // The image is measured in device pixels; dividing by the ratio gives the page's logical size
    // on any screen. At a ratio of 2, 2560 by 1440 becomes 1280 by 720.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
    EXPECT_TRUE(test::shows(*page, "38\u202F500,50 DA/mois"));
    // The next round replaces the controller, so the page that refers to it has to go now.
    page.reset();
  }
}

// The screens run on SQLite; the storage beneath them runs on both engines in the service tests.
INSTANTIATE_TEST_SUITE_P(Engines, StaffPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
