// Employees and their payments on both engines: the salary text read by the shared amount parser, changes that write
// only their own columns, salaries and advances written as expenses rows, and one employee's history with its totals.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "core/database/database_service.h"
#include "core/database/table_statements.h"
#include "modules/expenses/controllers/expenses_controller.h"
#include "modules/staff/controllers/staff_controller.h"
#include "support/opened_service_fixture.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

using app::EmployeeDraft;
using app::PaymentTotals;
using app::StaffController;

// Drives a StaffController over the fixture's database and checks each result twice, by what the
// controller answers and by the rows read back through sql::. The controller takes its time from a
// lambda that reads `now`, so a test moves the clock by assigning that member. Writes that report
// back go through outcome(), which folds an immediate refusal and the later done or failed
// callback into one string, empty on success; added() and paid() are thin wrappers over it. The
// list loads in the background, so settled() has to hold before a test reads staff().
class StaffTest : public test::OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the controller would be built on a service that never opened.
    if (HasFatalFailure()) return;
    // The lambda captures `this`, not a copy of the time, so a later assignment to `now` is what
    // the next payment is dated with.
    staff = std::make_unique<StaffController>(service(), [this] { return now; });
    ASSERT_TRUE(settled());
  }

  bool settled() { return test::waitUntil([&] { return !staff->isLoading(); }); }

  // Runs an action that reports through done/failed and waits for it; the refusal or failure text.
  QString outcome(const std::function<std::optional<QString>(StaffController::Done, StaffController::Failed)>& act) {
    bool over = false;
    QString failure;
    const std::optional<QString> refused = act([&] { over = true; },
                                               [&](const QString& text) {
                                                 failure = text;
                                                 over = true;
                                               });
    // A refusal comes back at once and no callback is waited for. One with empty text becomes
    // "(nothing)", because an empty string returned from here means that the action succeeded.
    if (refused) return refused->isEmpty() ? QStringLiteral("(nothing)") : *refused;
    EXPECT_TRUE(test::waitUntil([&] { return over; }));
    // The list may still be loading after the callback, so the next step would otherwise race with
    // it.
    EXPECT_TRUE(settled());
    return failure;
  }

  // Reads the table rather than the controller's list, so it sees changes made behind the
  // controller's back. The name must exist, as value() has nothing to return otherwise.
  StaffData employee(const QString& name) {
    return sql::selectOne(database(), database().staff(), "WHERE name = ?", {name}).value();
  }

  QString added(const EmployeeDraft& draft) {
    return outcome([&](auto done, auto failed) { return staff->add(draft, staff.get(), done, failed); });
  }

  QString paid(const StaffData& who, StaffController::Payment kind, const QString& amount, const QString& why = {}) {
    return outcome([&](auto done, auto failed) { return staff->pay(who, kind, amount, why, staff.get(), done, failed); });
  }

  // `rows` stays unset until the answer arrives, which tells an empty history from no answer at
  // all. The failure callback does nothing, so a failed read shows up as the wait running out. The
  // end of the period is exclusive.
  std::vector<Expense> history(const StaffData& who, const Period& period) {
    std::optional<std::vector<Expense>> rows;
    staff->payments(who, period.start(), period.end(), staff.get(), [&](const auto& found) { rows = found; },
                    [](const QString&) {});
    EXPECT_TRUE(test::waitUntil([&] { return rows.has_value(); }));
    return rows.value_or(std::vector<Expense>{});
  }

  QDateTime now = at(2026, 3, 15, 10);
  std::unique_ptr<StaffController> staff;
};

// A comma or a dot marks the decimals and spaces are dropped, so " 1 500.25 " is stored as
// 1500.25. Empty text is accepted as 0, while "vingt" is refused with a message. A blank name is
// refused with empty text, hence "(nothing)".
TEST_P(StaffTest, TheSalaryTextGoesThroughTheAmountParser) {
  const struct {
    const char* name;
    const char* salary;
    const char* refusal;
    double stored;
  } cases[] = {
      {"Amel", "25000,50", "", 25000.5},
      {"Bilal", " 1 500.25 ", "", 1500.25},
      {"Chahra", "", "", 0},
      {"Driss", "vingt", "Saisissez un salaire valide.", 0},
      {"   ", "1000", "(nothing)", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.salary);
    EXPECT_EQ(added({.name = c.name, .phone = "  ", .baseSalary = c.salary, .hireDate = at(2025, 6, 1, 0, 0, 0)}),
              c.refusal);
    // A refused draft leaves no row, so employee() would find nothing to compare.
    if (*c.refusal) continue;
    const StaffData row = employee(c.name);
    EXPECT_EQ(row.baseSalary, c.stored);
    // The phone was two spaces: blank text is stored as null, not as an empty string.
    EXPECT_EQ(row.phone, std::nullopt);
    EXPECT_TRUE(row.isActive);
    EXPECT_EQ(row.hireDate, at(2025, 6, 1, 0, 0, 0));
    EXPECT_EQ(row.createdAt, now);
  }
  // Of the five drafts only Amel, Bilal and Chahra were accepted.
  EXPECT_EQ(staff->staff().size(), 3u);
  EXPECT_EQ(StaffController::salaryText(25000), "25000");
  EXPECT_EQ(StaffController::salaryText(25000.5), "25000.5");
}

TEST_P(StaffTest, ChangesWriteOnlyTheirOwnColumns) {
  ASSERT_EQ(added({.name = "Amel", .phone = "0550", .baseSalary = "30000", .hireDate = at(2025, 6, 1)}), "");
  // This copy keeps the salary of 30000 and is deliberately left to go stale.
  const StaffData shown = employee("Amel");
  // Another till raises the salary after this one read the list.
  StaffCompanion raise;
  // Only the salary is set in the companion, so the update leaves the other columns as they are.
  raise.baseSalary = 32000.0;
  sql::update(database(), database().staff(), raise, "id = ?", {shown.id});

  staff->toggleActive(shown);
  // toggleActive() is called without callbacks here, so the row itself is polled for the change.
  ASSERT_TRUE(test::waitUntil([&] { return !employee("Amel").isActive; }));
  ASSERT_TRUE(settled());
  // `shown` still says 30000; writing the whole row back from it would have undone the raise to
  // 32000.
  EXPECT_EQ(employee("Amel").baseSalary, 32000);

  // The same trap for edit(): this copy says inactive while the row is switched back on just
  // below, and the edit must not switch it off again.
  StaffData inactive = employee("Amel");
  sql::update(database(), database().staff(), [] { StaffCompanion on; on.isActive = true; return on; }(), "id = ?",
              {shown.id});
  // The name is trimmed and the emptied phone replaces 0550 with null, but an empty hire date
  // means no change, so the first one stays.
  EXPECT_EQ(outcome([&](auto done, auto failed) {
              return staff->edit(inactive, {.name = " Amel B ", .phone = "", .baseSalary = "32000,75", .hireDate = {}}, staff.get(),
                                 done, failed);
            }),
            "");
  const StaffData edited = employee("Amel B");
  EXPECT_TRUE(edited.isActive);
  EXPECT_EQ(edited.baseSalary, 32000.75);
  EXPECT_EQ(edited.phone, std::nullopt);
  EXPECT_EQ(edited.hireDate, shown.hireDate);
  EXPECT_EQ(edited.createdAt, shown.createdAt);
}

TEST_P(StaffTest, AnEditOfAnEmployeeDeletedOnAnotherTillSaysSoAndBringsNothingBack) {
  ASSERT_EQ(added({.name = "Amel", .phone = "0550", .baseSalary = "30000", .hireDate = at(2025, 6, 1)}), "");
  const StaffData shown = employee("Amel");
  // A second service on the same store deletes the row without the controller under test hearing
  // of it, so its copy still looks valid.
  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  otherTill.deleteStaff(shown.id);
  EXPECT_EQ(outcome([&](auto done, auto failed) {
              return staff->edit(shown, {.name = "Amel B", .phone = "", .baseSalary = "31000", .hireDate = {}},
                                 staff.get(), done, failed);
            }),
            "Cet employé a été supprimé sur une autre caisse : rien n’a été enregistré.");
  // An edit that inserted when it found no row to update would bring the employee back here.
  EXPECT_TRUE(service().getAllStaff().empty());
  EXPECT_TRUE(test::waitUntil([&] { return !staff->isLoading() && staff->staff().empty(); }))
      << "the list is read again";
}

TEST_P(StaffTest, PaymentsAreExpensesRowsAndTheHistoryAddsThemUp) {
  ASSERT_EQ(added({.name = "Amel", .phone = "", .baseSalary = "30000", .hireDate = at(2025, 6, 1)}), "");
  // This second name begins with the first and ends in a LIKE wildcard, so a loose label match
  // would mix the two histories.
  ASSERT_EQ(added({.name = "Amel%", .phone = "", .baseSalary = "0", .hireDate = at(2025, 6, 1)}), "");
  const StaffData amel = employee("Amel");
  const struct {
    StaffController::Payment kind;
    const char* amount;
    const char* refusal;
  } attempts[] = {
      {StaffController::Payment::Salary, "0", "Saisissez un montant supérieur à 0."},
      {StaffController::Payment::Salary, "trente", "Saisissez un montant supérieur à 0."},
      {StaffController::Payment::Advance, "", "Saisissez un montant supérieur à 0."},
      {StaffController::Payment::Advance, "-10", "Saisissez un montant supérieur à 0."},
  };
  // Unlike a salary in the employee form, a payment's empty text is not read as 0 and accepted: it
  // is refused like zero, negative and unreadable amounts.
  for (const auto& a : attempts) EXPECT_EQ(paid(amel, a.kind, a.amount), a.refusal) << a.amount;
  EXPECT_TRUE(sql::select(database(), database().expenses()).empty());

  // The last second of 2026 and, further down, the first of 2027 stand on either side of the
  // year's end, so the 700 advance must stay out of the 2026 history.
  now = at(2026, 12, 31, 23, 59, 59);
  ASSERT_EQ(paid(amel, StaffController::Payment::Salary, "30000,50", "  décembre "), "");
  now = at(2026, 3, 2, 9);
  ASSERT_EQ(paid(amel, StaffController::Payment::Advance, "5000", "   "), "");
  now = at(2027, 1, 1, 0, 0, 0);
  ASSERT_EQ(paid(amel, StaffController::Payment::Advance, "700"), "");
  // A row from before payments named their employee, found by the end of its label.
  service().saveExpense(ExpensesCompanion::insert({.id = "legacy", .label = "Salaire - Amel", .type = "salary",
                                                   .amount = 100.0, .expenseDate = at(2026, 1, 5),
                                                   .createdAt = at(2026, 1, 5)}));
  service().saveExpense(ExpensesCompanion::insert({.id = "other", .label = "Salaire - Amel%", .type = "salary",
                                                   .amount = 1.0, .expenseDate = at(2026, 1, 6),
                                                   .createdAt = at(2026, 1, 6)}));

  // Rows come newest first: 31 December, 2 March, then the legacy row of 5 January. The row
  // "other" of 6 January belongs to "Amel%" and is left out.
  const std::vector<Expense> year = history(amel, Period::preset("year", QDate(2026, 6, 1)));
  ASSERT_EQ(year.size(), 3u);
  EXPECT_EQ(year[0].label, "Salaire - Amel");
  EXPECT_EQ(year[0].type, "salary");
  EXPECT_EQ(year[0].amount, 30000.5);
  EXPECT_EQ(year[0].description, "décembre");
  EXPECT_EQ(year[0].staffId, amel.id);
  EXPECT_EQ(year[0].createdBy, std::nullopt);
  EXPECT_EQ(year[1].label, "Accompte - Amel");
  EXPECT_EQ(year[1].description, std::nullopt);
  EXPECT_EQ(year[2].id, "legacy");
  // Salaries are 30000.5 plus the legacy 100, so 30100.5; with the 5000 advance the total is
  // 35100.5.
  const PaymentTotals totals = PaymentTotals::of(year);
  EXPECT_EQ(totals.salaries, 30100.5);
  EXPECT_EQ(totals.advances, 5000);
  EXPECT_EQ(totals.total(), 35100.5);

  // The name with a LIKE wildcard matches itself only.
  EXPECT_EQ(test::idsOf(history(employee("Amel%"), Period::preset("year", QDate(2026, 6, 1)))), QStringList{"other"});
  EXPECT_EQ(history(amel, Period::preset("year", QDate(2027, 6, 1))).size(), 1u);
  EXPECT_TRUE(history(amel, Period::preset("year", QDate(2025, 6, 1))).empty());

  // Deleting the employee leaves the payments where the statistics count them.
  staff->remove(amel);
  ASSERT_TRUE(test::waitUntil([&] { return staff->staff().size() == 1; }));
  // Three payments made through the controller and two rows saved directly make five, all still
  // there.
  EXPECT_EQ(sql::select(database(), database().expenses()).size(), 5u);
}

ZIVORA_ON_BOTH_ENGINES(StaffTest);

}  // namespace
}  // namespace zivora
