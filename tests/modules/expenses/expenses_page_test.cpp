// The expenses screen driven through its widgets: an expense added through the dialog joins the list and the total,
// an amount that is not above 0 keeps the dialog open with its message, a double press on "Enregistrer" stores one
// expense, and a picked day is stored as its first moment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <memory>

#include "core/database/database_service.h"
#include "modules/expenses/controllers/expenses_controller.h"
#include "modules/expenses/views/expenses_page.h"
#include "support/opened_service_fixture.h"
#include "support/pinned_time_zone.h"
#include "support/screen_fixture.h"
#include "support/utc_moment.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

// Each test calls showPage, which builds a controller whose clock stands at 12 March 2026, 10:00,
// and a page over it. March is therefore the month the tests expect in hints, dates and the
// average per day.
class ExpensesPageTest : public test::WithScreens<test::OpenedServiceTest> {
 protected:
  void TearDown() override {
    // The page was built on the controller and the controller on service(), so they go in the
    // reverse order, before the base fixture tears down.
    page.reset();
    controller.reset();
    WithScreens::TearDown();
  }

  void showPage() {
    // Captured by value below, because the controller calls the clock long after this local has
    // gone.
    const QDateTime now(QDate(2026, 3, 12), QTime(10, 0));
    controller = std::make_unique<app::ExpensesController>(service(), [now] { return now; });
    page = std::make_unique<app::ExpensesPage>(*controller);
    page->resize(1280, 720);
    test::showActive(*page);
    // The first load ends on the event loop; checks made before that would not tell an empty month
    // from one still loading.
    ASSERT_TRUE(test::waitUntil([this] { return !controller->isLoading(); }));
  }

  std::unique_ptr<app::ExpensesController> controller;
  std::unique_ptr<app::ExpensesPage> page;
};

TEST_P(ExpensesPageTest, AnExpenseAddedThroughTheDialogIsListedAndCounted) {
  showPage();
  EXPECT_TRUE(test::shows(*page, "Aucune charge sur cette période."));
  EXPECT_TRUE(test::shows(*page, "0,00 DA"));
  EXPECT_TRUE(test::shows(*page, "0 charge(s)"));

  test::tap(test::button(*page, "Nouvelle charge"));
  QDialog* dialog = test::topDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Nouvelle charge");
  QLineEdit* label = test::field(*dialog, "Libellé");
  ASSERT_NE(label, nullptr);
  // The hint is made from the chosen category and the month of the clock: it starts with "Loyer",
  // and choosing "Eau" changes it. It is only a hint, and the label field itself stays empty.
  EXPECT_EQ(label->placeholderText(), "Ex. Loyer - mars");
  test::tap(test::button(*dialog, "Eau"));
  EXPECT_EQ(label->placeholderText(), "Ex. Eau - mars");
  test::type(test::field(*dialog, "Montant *"), "3100");
  test::tap(test::button(*dialog, "Enregistrer"));

  // The write and the reload finish after the tap returns, so the new count is awaited. The
  // assertion on the size further down also guards the calls to front().
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, "1 charge(s)"); }));
  // The thousands are parted by a narrow no-break space, U+202F; an ordinary space would not
  // match.
  EXPECT_TRUE(test::shows(*page, "3\u202F100,00 DA"));
  // March has 31 days.
  EXPECT_TRUE(test::shows(*page, "≈ 100,00 DA / jour"));
  ASSERT_EQ(controller->expenses().size(), 1u);
  // No label was typed, so the category's own name was stored, while the type keeps the identifier
  // "water".
  EXPECT_EQ(controller->expenses().front().label, "Eau");
  EXPECT_EQ(controller->expenses().front().type, "water");
  EXPECT_NE(test::button(*page, "Eau · 3\u202F100,00 DA"), nullptr);
  EXPECT_FALSE(test::shows(*page, "Aucune charge sur cette période."));
  EXPECT_TRUE(test::banners().contains("Charges: Charge enregistrée"));
}

TEST_P(ExpensesPageTest, AnAmountNotAbove0KeepsTheDialogOpen) {
  showPage();
  test::tap(test::button(*page, "Nouvelle charge"));
  QDialog* dialog = test::topDialog();
  ASSERT_NE(dialog, nullptr);
  // Zero in two spellings, nothing at all, and a number mixing point and comma, which is refused
  // rather than read as 1234.50. All four go through the same dialog, so a refusal must leave it
  // usable.
  for (const char* typed : {"0", "0,00", "", "1.234,50"}) {
    SCOPED_TRACE(typed);
    test::type(test::field(*dialog, "Montant *"), typed);
    test::tap(test::button(*dialog, "Enregistrer"));
    test::settle();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(test::shows(*dialog, "Saisissez un montant supérieur à 0."));
  }
  EXPECT_TRUE(controller->expenses().empty());
  // A refused dialog is still modal, so it is closed here before the test ends.
  test::tap(test::button(*dialog, "Annuler"));
  EXPECT_TRUE(test::waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
}

// The write runs on the database: on both engines.
class ExpenseDialogWriteTest : public ExpensesPageTest {};

// The second tap follows with no wait between, so it can arrive before the first write has
// answered.
TEST_P(ExpenseDialogWriteTest, ADoublePressOnEnregistrerStoresTheExpenseOnce) {
  showPage();
  test::tap(test::button(*page, "Nouvelle charge"));
  QDialog* dialog = test::topDialog();
  ASSERT_NE(dialog, nullptr);
  test::type(test::field(*dialog, "Montant *"), "3100");
  QAbstractButton* save = test::button(*dialog, "Enregistrer");
  test::tap(save);
  test::tap(save);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, "1 charge(s)"); }));
  // The count may show 1 before a second write lands; settling gives such a write time to appear
  // in the query below.
  test::settle();
  EXPECT_EQ(service().getExpensesInPeriod(QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                          QDateTime(QDate(2026, 4, 1), QTime(0, 0)))
                .size(),
            1u);
}

// A day picked for an expense is stored as its first moment, also where the clock skips that day's midnight.
TEST_P(ExpenseDialogWriteTest, APickedDayIsStoredAsItsFirstMoment) {
  // Santiago jumps from 00:00 to 01:00 on 6 September 2026.
  const test::PinnedTimeZone santiago("America/Santiago");
  // Called once the zone is pinned, because the clock value built inside is in local time.
  showPage();
  test::tap(test::button(*page, "Nouvelle charge"));
  QDialog* dialog = test::topDialog();
  ASSERT_NE(dialog, nullptr);
  // The choice is prepared first, since the calendar opens during the tap that follows.
  test::pickOnNextCalendar(QDate(2026, 9, 6));
  test::tapInView(test::button(*dialog, "Date : 12 mars 2026"));
  ASSERT_NE(test::button(*dialog, "Date : 6 septembre 2026"), nullptr);
  test::type(test::field(*dialog, "Montant *"), "3100");
  test::tap(test::button(*dialog, "Enregistrer"));
  // The list shows March, so an expense dated in September never brings up "1 charge(s)"; the
  // closing of the dialog is awaited instead.
  ASSERT_TRUE(test::waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
  test::settle();
  // September in Santiago, given in UTC: it begins at UTC-4, hence 04:00, and ends after the clock
  // change at UTC-3, hence 03:00.
  const std::vector<Expense> stored =
      service().getExpensesInPeriod(test::utc(2026, 9, 1, 4), test::utc(2026, 10, 1, 3));
  ASSERT_EQ(stored.size(), 1u);
  // The day begins at 01:00 local time, then UTC-3, which is 04:00 UTC.
  EXPECT_EQ(stored.front().expenseDate.toUTC(), test::utc(2026, 9, 6, 4));
}

// Parameterized tests belong to the suite they name, so this runs only the two write tests on both
// engines, not those inherited from ExpensesPageTest.
INSTANTIATE_TEST_SUITE_P(Engines, ExpenseDialogWriteTest,
                         ::testing::Values(::zivora::testing::Engine::Sqlite, ::zivora::testing::Engine::Postgres),
                         ::zivora::testing::engineName);

TEST_P(ExpensesPageTest, PicturesInFrenchAndArabic) {
  const struct {
    const char* type;
    const char* label;
    double amount;
    int day;
    const char* note;
  } rows[] = {{"rent", "Loyer - mars", 60000, 1, "Local du centre-ville"},
              {"electricity", "Facture d'électricité", 8450.5, 4, nullptr},
              {"water", "Eau", 3100, 5, nullptr},
              {"internet", "Fibre", 2999, 6, "Abonnement pro"},
              {"maintenance", "Réparation vitrine", 12500, 9, nullptr},
              {"transport", "Livraison fournisseur", 1800, 10, nullptr},
              {"taxes", "Impôts trimestriels", 25000, 11, nullptr}};
  int index = 0;
  for (const auto& row : rows) {
    // Saved through the service before any page exists, so the first load of each pass already
    // finds all seven rows, with ids e1 to e7.
    ExpensesCompanion expense = ExpensesCompanion::insert(
        {.id = QStringLiteral("e%1").arg(++index), .label = row.label, .type = row.type, .amount = row.amount,
         .expenseDate = QDateTime(QDate(2026, 3, row.day), QTime(9, 0)), .createdAt = QDateTime(QDate(2026, 3, row.day), QTime(9, 0))});
    if (row.note) expense.description = QString(row.note);
    service().saveExpense(expense);
  }
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    // Applied before the page is built, so that its widgets are created under this language.
    test::applyTheme(language);
    showPage();
    const QImage picture = test::pagePicture(*page, "ZIVORA_EXPENSES_SCREENSHOTS", QStringLiteral("expenses-%1.png").arg(language));
    // A picture holds device pixels: at a ratio of 2 it is 2560 by 1440, and dividing gives the
    // page's own size.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
    EXPECT_TRUE(test::shows(*page, "7 charge(s)"));
    // showPage replaces the controller first, so a page left from the French pass would outlive
    // the controller it stands on.
    page.reset();
    controller.reset();
  }
}

// The screens run on SQLite; the storage beneath them runs on both engines in the service tests.
INSTANTIATE_TEST_SUITE_P(Engines, ExpensesPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
