// The expenses of a period on both engines: what the list leaves out, the figures and the chip order, the dialog's
// save rules, and expenses that stay correctable though dated inside a closed cash session.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <memory>

#include "core/database/database_service.h"
#include "core/database/table_statements.h"
#include "modules/expenses/controllers/expense_category.h"
#include "modules/expenses/controllers/expenses_controller.h"
#include "modules/expenses/repositories/expense_repository.h"
#include "modules/staff/controllers/staff_controller.h"
#include "core/utils/french_formats.h"
#include "support/opened_service_fixture.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

using app::ExpenseDraft;
using app::ExpenseFigures;
using app::ExpensesController;

// Makes a row in memory only, for the figures test. The id doubles as the label and the date as
// the creation time.
Expense expenseRow(const QString& id, const QString& type, double amount, const QDateTime& date) {
  return Expense{.id = id,
                 .label = id,
                 .type = type,
                 .amount = amount,
                 .description = std::nullopt,
                 .expenseDate = date,
                 .createdBy = std::nullopt,
                 .createdAt = date,
                 .staffId = std::nullopt};
}

// Checks the calculation alone, without a database. The total is divided by the days of the
// period, and chips run from the largest total down. With gas 50, rent 20 + 30 and water 50, all
// three tie at 50 and keep the order in which they first occur; 150 over two days gives 75.
TEST(ExpenseFiguresTest, TotalsAverageAndChipOrder) {
  // Every row has this date, even in the case whose period is 1 to 2 March. Its rows still count,
  // so the figures take the rows as given and use the period only for its number of days.
  const QDateTime day(QDate(2026, 3, 10), QTime(9, 0));
  const struct {
    const char* what;
    std::vector<Expense> rows;
    Period period;
    double total;
    int count;
    QString average;
    QStringList chips;
  } cases[] = {
      {"a 31-day month divides by 31", {expenseRow("a", "rent", 3000, day), expenseRow("b", "water", 100, day)},
       Period::preset("month", QDate(2026, 3, 2)), 3100, 2, "100,00 DA", {"rent 3000", "water 100"}},
      {"equal totals keep the order of first occurrence, newest first",
       {expenseRow("a", "gas", 50, day), expenseRow("b", "rent", 20, day), expenseRow("c", "water", 50, day),
        expenseRow("d", "rent", 30, day)},
       Period::custom(QDate(2026, 3, 1), QDate(2026, 3, 2)), 150, 4, "75,00 DA", {"gas 50", "rent 50", "water 50"}},
      {"two unknown types keep a chip each",
       {expenseRow("a", "bribe", 10, day), expenseRow("b", "gift", 12.5, day), expenseRow("c", "other", 1, day)},
       Period::preset("today", QDate(2026, 3, 10)), 23.5, 3, "23,50 DA", {"gift 12.5", "bribe 10", "other 1"}},
      {"amounts add up in centimes", {expenseRow("a", "rent", 0.1, day), expenseRow("b", "rent", 0.2, day)},
       Period::preset("today", QDate(2026, 3, 10)), 0.3, 2, "0,30 DA", {"rent 0.3"}},
      {"an empty period", {}, Period::preset("month", QDate(2026, 2, 2)), 0, 0, "0,00 DA", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ExpenseFigures figures = ExpenseFigures::of(c.rows, c.period);
    // An exact comparison: adding 0.1 and 0.2 as doubles gives slightly more than 0.3, so the case
    // in centimes fails if the sum is not made in whole centimes.
    EXPECT_EQ(figures.total, c.total);
    EXPECT_EQ(figures.count, c.count);
    EXPECT_EQ(formatDinars(figures.averagePerDay), c.average);
    QStringList chips;
    for (const auto& chip : figures.chips) chips << QStringLiteral("%1 %2").arg(chip.type).arg(chip.total);
    EXPECT_EQ(chips, c.chips);
  }
  // An unknown type borrows the label "Autre", yet its chip keeps the type itself, which is why
  // "bribe" and "gift" are not merged with "other" above.
  EXPECT_EQ(app::expenseCategory("bribe").label, "Autre");
  EXPECT_EQ(app::expenseCategory("taxes").label, "Impôts et taxes");
  EXPECT_EQ(app::expenseCategories().size(), 11u);
}

// Chips and rows tell the categories apart by their icons: each has one of its own, drawn from the program's set.
TEST(ExpenseCategories, EachHasAnIconOfItsOwn) {
  QStringList icons;
  for (const app::ExpenseCategory& category : app::expenseCategories()) {
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/icons/%1.svg").arg(category.iconName))) << category.iconName.toStdString();
    // Checked before the name is appended, otherwise each icon would find itself.
    EXPECT_FALSE(icons.contains(category.iconName)) << category.id.toStdString();
    icons << category.iconName;
  }
}

// Drives the controllers without widgets. The helpers wait for the asynchronous callbacks and turn
// them into plain results, so a test can compare a failure text directly, an empty one meaning
// success.
class ExpensesTest : public test::OpenedServiceTest {
 protected:
  // Writes through the service, past the controller's rules. The author and the note are filled in
  // so that the editing test can see which of them survive a save.
  void addExpense(const QString& id, const QString& type, double amount, const QDateTime& date,
                  const std::optional<QString>& staffId = std::nullopt) {
    ExpensesCompanion row = ExpensesCompanion::insert(
        {.id = id, .label = id, .type = type, .amount = amount, .expenseDate = date, .createdAt = date, .staffId = staffId});
    row.createdBy = QStringLiteral("Samia");
    row.description = QStringLiteral("ancienne note");
    service().saveExpense(row);
  }

  std::unique_ptr<ExpensesController> controllerAt(const QDateTime& now) {
    auto controller = std::make_unique<ExpensesController>(service(), [now] { return now; });
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(test::waitUntil([&] { return !controller->isLoading(); }));
    return controller;
  }

  // Saves and waits; the failure text, empty when stored.
  QString saved(ExpensesController& controller, const std::optional<Expense>& edited, const ExpenseDraft& draft) {
    bool over = false;
    QString failure;
    // Two ways to fail: a refused draft comes back at once as the return value, while a failure of
    // the write arrives later through the second callback.
    const std::optional<QString> refused = controller.save(
        edited, draft, &controller, [&] { over = true; },
        [&](const QString& text) {
          failure = text;
          over = true;
        });
    // A refusal is returned without waiting for a callback. Otherwise the wait below matters twice
    // over, since the callbacks write to locals of this function.
    if (refused) return *refused;
    EXPECT_TRUE(test::waitUntil([&] { return over; }));
    return failure;
  }

  QString removed(ExpensesController& controller, const Expense& expense) {
    bool over = false;
    QString failure;
    // Unlike save, nothing is returned here to signal a refusal; the outcome comes through one of
    // the two callbacks.
    controller.remove(
        expense, &controller, [&] { over = true; },
        [&](const QString& text) {
          failure = text;
          over = true;
        });
    EXPECT_TRUE(test::waitUntil([&] { return over; }));
    return failure;
  }

  std::optional<Expense> stored(const QString& id) {
    // Reads the table itself, not the controller's list, so it also finds rows outside the period
    // shown. The result is empty when no row has the id.
    return sql::selectOne(database(), database().expenses(), "WHERE id = ?", {id});
  }
};

// The rows sit on the edges of March: the last second of February and the first moment of April
// are left out, while 1 March at 00:00:00 and 31 March at 23:59:59 are in. Without the salary and
// the advance, 3000 + 100 = 3100, or 100 a day over 31 days.
TEST_P(ExpensesTest, TheMonthListsTheShopsExpensesWithoutSalariesAndAdvances) {
  addExpense("feb", "rent", 10, at(2026, 2, 28, 23, 59, 59));
  addExpense("first", "rent", 3000, at(2026, 3, 1, 0, 0, 0));
  addExpense("salary", "salary", 25000, at(2026, 3, 5), "s1");
  addExpense("advance", "advance", 2000, at(2026, 3, 6), "s1");
  addExpense("water", "water", 100, at(2026, 3, 31, 23, 59, 59));
  addExpense("april", "water", 10, at(2026, 4, 1, 0, 0, 0));
  const auto controller = controllerAt(at(2026, 3, 15));
  EXPECT_EQ(controller->period(), Period::preset("month", QDate(2026, 3, 15)));
  // Newest first: "water" is dated the 31st and "first" the 1st.
  EXPECT_EQ(test::idsOf(controller->expenses()), (QStringList{"water", "first"}));
  EXPECT_EQ(controller->figures().total, 3100);
  EXPECT_EQ(formatDinars(controller->figures().averagePerDay), "100,00 DA");

  controller->toggleCategory(QStringLiteral("water"));
  EXPECT_EQ(test::idsOf(controller->shownExpenses()), QStringList{"water"});
  // The category stays selected when the period changes, and toggling it a second time clears it.
  controller->setPeriod(Period::preset("month", QDate(2026, 4, 2)));
  ASSERT_TRUE(test::waitUntil([&] { return !controller->isLoading(); }));
  EXPECT_EQ(test::idsOf(controller->shownExpenses()), QStringList{"april"});
  controller->toggleCategory(QStringLiteral("water"));
  EXPECT_EQ(controller->selectedCategory(), std::nullopt);
}

TEST_P(ExpensesTest, SavingReadsTheAmountAndFillsTheLabel) {
  const auto controller = controllerAt(at(2026, 3, 15, 10));
  const QDateTime date = at(2026, 3, 14, 0, 0, 0);
  // One row for each way of typing an amount. A comma or a point may mark the decimals and a space
  // may part the thousands, so "1 500.25" is 1500.25, but both marks together are refused. An
  // empty label becomes the category's name, "Gaz"; labels and notes are trimmed, and a note of
  // blanks is stored as none.
  const struct {
    const char* amount;
    const char* label;
    const char* note;
    const char* refusal;
    double storedAmount;
    const char* storedLabel;
    std::optional<QString> storedNote;
  } cases[] = {
      {"12,5", "", "  ", "", 12.5, "Gaz", std::nullopt},
      {"25000,50", "  Bouteilles  ", " mars ", "", 25000.5, "Bouteilles", "mars"},
      {"1 500.25", "Recharge", "", "", 1500.25, "Recharge", std::nullopt},
      {"0", "", "", "Saisissez un montant supérieur à 0.", 0, "", std::nullopt},
      {"0,00", "", "", "Saisissez un montant supérieur à 0.", 0, "", std::nullopt},
      {"1.234,50", "", "", "Saisissez un montant supérieur à 0.", 0, "", std::nullopt},
      {"douze", "", "", "Saisissez un montant supérieur à 0.", 0, "", std::nullopt},
      {"", "", "", "Saisissez un montant supérieur à 0.", 0, "", std::nullopt},
      {"-5", "", "", "Saisissez un montant supérieur à 0.", 0, "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    // Emptied for each case, so that the row counts below speak of this case alone.
    database().executor().execute("DELETE FROM expenses");
    const ExpenseDraft draft{.type = "gas", .label = c.label, .amount = c.amount, .note = c.note, .date = date};
    EXPECT_EQ(saved(*controller, std::nullopt, draft), c.refusal);
    const auto rows = sql::select(database(), database().expenses());
    // Tests the first character of the text: an empty refusal means the draft must have been
    // stored.
    if (*c.refusal) {
      EXPECT_TRUE(rows.empty());
      continue;
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].amount, c.storedAmount);
    EXPECT_EQ(rows[0].label, c.storedLabel);
    EXPECT_EQ(rows[0].description, c.storedNote);
    EXPECT_EQ(rows[0].type, "gas");
    EXPECT_EQ(rows[0].expenseDate, date);
    // The creation time comes from the controller's clock, not from the day chosen in the draft.
    EXPECT_EQ(rows[0].createdAt, at(2026, 3, 15, 10));
    EXPECT_EQ(rows[0].createdBy, std::nullopt);
    EXPECT_EQ(rows[0].staffId, std::nullopt);
  }
}

TEST_P(ExpensesTest, EditingKeepsWhatTheDialogDoesNotShow) {
  // Three decimals on purpose: an amount text cut to two would change the stored value on a save
  // in which nobody touched the amount.
  addExpense("fine", "rent", 1500.125, at(2026, 3, 2), "s1");
  const auto controller = controllerAt(at(2026, 3, 15));
  const Expense before = stored("fine").value();
  EXPECT_EQ(ExpensesController::amountText(before.amount), "1500.125");
  // At least two decimals are written, and more only when the amount has them.
  EXPECT_EQ(ExpensesController::amountText(1500), "1500.00");
  // Carries only what the dialog edits. The blanks around the label are trimmed, and the blank
  // note erases "ancienne note".
  const ExpenseDraft draft{.type = before.type,
                           .label = " fine ",
                           .amount = ExpensesController::amountText(before.amount),
                           .note = "   ",
                           .date = before.expenseDate};
  EXPECT_EQ(saved(*controller, before, draft), "");
  const Expense after = stored("fine").value();
  EXPECT_EQ(after.amount, 1500.125);
  EXPECT_EQ(after.description, std::nullopt);
  // The draft has no field for the staff member, the author or the creation time, so these must be
  // carried over from the edited row.
  EXPECT_EQ(after.staffId, "s1");
  EXPECT_EQ(after.createdBy, "Samia");
  EXPECT_EQ(after.createdAt, before.createdAt);
}

// An expense counts in no cash figure: a mistyped rent or a salary paid twice is corrected whenever it is dated.
TEST_P(ExpensesTest, ExpensesDatedInsideAClosedCashSessionStayCorrectable) {
  // Closed and running from 8:00 to 20:00; the three expenses fall inside it, at 12:00, 13:00 and
  // 14:00.
  openCashSession("closed", at(2026, 3, 2, 8), at(2026, 3, 2, 20));
  addExpense("rent", "rent", 100, at(2026, 3, 2, 12));
  addExpense("salary", "salary", 30000, at(2026, 3, 2, 13), QString("s1"));
  addExpense("twice", "salary", 30000, at(2026, 3, 2, 14), QString("s1"));
  const auto controller = controllerAt(at(2026, 3, 15));
  const ExpenseDraft draft{.type = "rent", .label = "Loyer", .amount = "1000", .note = "", .date = at(2026, 3, 2, 12)};
  // Read again from the table before each step, so the removal below is given the row as
  // corrected, not as first written.
  EXPECT_EQ(saved(*controller, stored("rent").value(), draft), "");
  EXPECT_EQ(stored("rent")->amount, 1000);
  EXPECT_EQ(removed(*controller, *stored("rent")), "");
  EXPECT_FALSE(stored("rent"));

  app::StaffController staff(service());
  // Empty until a callback runs, then an empty text for success or the failure's text, so the wait
  // can tell "not yet" from "done".
  std::optional<QString> outcome;
  staff.removePayment(stored("twice").value(), controller.get(), [&] { outcome = QString(); },
                      [&](const QString& failure) { outcome = failure; });
  ASSERT_TRUE(test::waitUntil([&] { return outcome.has_value(); }));
  EXPECT_EQ(*outcome, QString());
  // The two salaries differ only in id, label and time; removing one must leave the other.
  EXPECT_FALSE(stored("twice"));
  EXPECT_TRUE(stored("salary"));
}

// Parameterized tests run only through an instantiation; the plain tests on figures and categories
// need no engine and run once.
ZIVORA_ON_BOTH_ENGINES(ExpensesTest);

}  // namespace
}  // namespace zivora
