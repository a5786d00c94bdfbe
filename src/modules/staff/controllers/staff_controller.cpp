/*
 * Checks the text typed in the staff dialogs, turns it into employee and expense rows, and hands
 * the reads and writes to runInBackground. A refusal comes back at once as the return value, while
 * the outcome of a write that did start comes later through callbacks. Changes to employees go
 * through write(), which reloads the list when they succeed; payments are expense rows and leave
 * the list alone. A counter of loads decides which answer may touch the list, so the latest
 * request wins.
 */
#include "modules/staff/controllers/staff_controller.h"

#include <QUuid>
#include <cmath>

#include "core/database/centimes.h"
#include "core/database/deleted_elsewhere.h"
#include "core/utils/amount_parser.h"
#include "core/utils/real_format.h"
#include "core/utils/run_in_background.h"
#include "modules/expenses/controllers/expenses_controller.h"
#include "modules/expenses/repositories/expense_repository.h"
#include "modules/staff/repositories/staff_repository.h"

namespace zivora::app {

namespace {

const QString errorTitle = QStringLiteral("Erreur");

// The engine's words go to the log under what failed; what the screen says of it.
QString reported(const QString& what, const BackgroundFailure& failure) {
  return failure.screenText(QStringLiteral("[STAFF] %1 failed").arg(what));
}

// A field holding only spaces counts as empty, so no phone or description is ever kept as blanks.
std::optional<QString> trimmedOrNone(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A blank salary is none; anything else must read as an amount.
std::optional<double> salaryOf(const QString& text) {
  // None therefore means unreadable, not empty: "" gives 0.0 and is accepted, and the callers
  // refuse only a text that parseAmount cannot read.
  if (text.trimmed().isEmpty()) return 0.0;
  return parseAmount(text);
}

}  // namespace

// Adding whole centimes avoids the drift of doubles: 0.1 + 0.2 is not exactly 0.3, but 10 + 20
// centimes is 30.
double PaymentTotals::total() const { return dinars(centimes(salaries) + centimes(advances)); }

// A payment of another type counts in neither sum, and an empty list gives 0 and 0. Each amount
// becomes centimes before it is added, so a long list gathers no rounding error.
PaymentTotals PaymentTotals::of(const std::vector<Expense>& payments) {
  qint64 salaries = 0;
  qint64 advances = 0;
  for (const Expense& payment : payments) {
    if (payment.type == QLatin1String("salary")) salaries += centimes(payment.amount);
    if (payment.type == QLatin1String("advance")) advances += centimes(payment.amount);
  }
  return {dinars(salaries), dinars(advances)};
}

// The changed() that this first load emits reaches nobody, since nothing can be connected yet. A
// view must draw itself once after connecting, as StaffPage does.
StaffController::StaffController(DatabaseService& database, Clock clock, QObject* parent)
    : QObject(parent), database_(database), clock_(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime)) {
  load();
}

QString StaffController::salaryText(double salary) {
  // 45000.0 gives "45000", while 45000.5 goes to formatReal. The bound keeps the cast within
  // qint64; it also stops infinity, which equals its own trunc.
  if (salary == std::trunc(salary) && std::abs(salary) < 1e15) return QString::number(qint64(salary));
  return formatReal(salary);
}

void StaffController::load() {
  // Set before the signal, so that a view drawing itself on changed() already sees the wait.
  loading_ = true;
  emit changed();
  // Numbers this read. If read 2 starts before read 1 has answered, answer 1 finds loads_ at 2 and
  // is dropped, and loading_ stays true until answer 2 arrives.
  const quint64 load = ++loads_;
  runInBackground(
      this, [&database = database_] { return StaffRepository(database).all(); },
      [this, load](const std::vector<StaffData>& staff) {
        if (load != loads_) return;
        staff_ = staff;
        loading_ = false;
        // Cleared here and not when a load starts, so the message of a failed read stays until a
        // read succeeds.
        loadError_.reset();
        emit changed();
      },
      // The list shown stays.
      [this, load](const BackgroundFailure& failure) {
        // Built before the test, so that an overtaken read that fails is still reported to the
        // log.
        const QString shown = reported(QStringLiteral("Loading the employees"), failure);
        if (load != loads_) return;
        loading_ = false;
        loadError_ = shown;
        emit changed();
        emit failed(errorTitle, shown);
      });
}

// The one path for changes to employees. `done` and `failed` may both be empty; the parameter
// `failed` hides the signal of the same name inside this method.
void StaffController::write(std::function<void()> call, QObject* receiver, Done done, Failed failed,
                            const QString& what) {
  runInBackground(
      {receiver, this},
      [call = std::move(call)] {
        // The true that follows only fills the unused bool of the success callback; a failure
        // travels as an exception, such as the one StaffRepository::update throws.
        call();
        return true;
      },
      [this, done = std::move(done)](bool) {
        // The reload is started before `done` runs, not finished, so `done` must not count on
        // staff() holding the new rows.
        load();
        if (done) done();
      },
      [this, failed = std::move(failed), what](const BackgroundFailure& failure) {
        const QString shown = reported(what, failure);
        // The list shows that the employee is gone.
        if (failure.as<DeletedElsewhere>()) load();
        if (failed) {
          failed(shown);
        } else {
          emit StaffController::failed(errorTitle, shown);
        }
      });
}

std::optional<QString> StaffController::add(const EmployeeDraft& draft, QObject* receiver, Done done, Failed failed) {
  const QString name = draft.name.trimmed();
  // An empty text is still a refusal, unlike nullopt, which means that the write has started. The
  // name is tested first, so a blank name hides a bad salary.
  if (name.isEmpty()) return QString();
  const std::optional<double> salary = salaryOf(draft.baseSalary);
  if (!salary) return kSalaryError;
  const StaffCompanion row = [&] {
    StaffCompanion r = StaffCompanion::insert({.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                               .name = name,
                                               .baseSalary = *salary,
                                               .isActive = true,
                                               .hireDate = draft.hireDate,
                                               .createdAt = clock_()});
    r.phone = trimmedOrNone(draft.phone);
    return r;
  }();
  // The row is captured by value because the write outlives this call.
  write([&database = database_, row] { StaffRepository(database).add(row); }, receiver, std::move(done),
        std::move(failed), QStringLiteral("Adding an employee"));
  return std::nullopt;
}

// Only the id is taken from `employee`, and the draft's hire date is not used: an edit writes the
// name, phone and salary.
std::optional<QString> StaffController::edit(const StaffData& employee, const EmployeeDraft& draft, QObject* receiver,
                                             Done done, Failed failed) {
  const QString name = draft.name.trimmed();
  if (name.isEmpty()) return QString();
  const std::optional<double> salary = salaryOf(draft.baseSalary);
  if (!salary) return kSalaryError;
  write(
      [&database = database_, id = employee.id, name, phone = trimmedOrNone(draft.phone), salary = *salary] {
        StaffRepository(database).update(id, name, phone, salary);
      },
      receiver, std::move(done), std::move(failed), QStringLiteral("Editing an employee"));
  return std::nullopt;
}

// Writes the opposite of the copy it is given, not of the stored row. If another till has already
// switched the employee off, a copy still marked active writes "off" again instead of switching
// back.
void StaffController::toggleActive(const StaffData& employee) {
  write([&database = database_, id = employee.id, active = !employee.isActive] {
    StaffRepository(database).setActive(id, active);
  }, this, {}, {}, QStringLiteral("Switching an employee"));
}

void StaffController::remove(const StaffData& employee) {
  // With no callbacks given, a failure goes out through the failed() signal.
  write([&database = database_, id = employee.id] { StaffRepository(database).remove(id); }, this, {}, {},
        QStringLiteral("Deleting an employee"));
}

std::optional<QString> StaffController::pay(const StaffData& employee, Payment kind, const QString& amount,
                                            const QString& description, QObject* receiver, Done done,
                                            Failed failed) {
  const std::optional<double> value = parseAmount(amount);
  // Written as a negated "> 0" so that NaN is refused too; "<= 0" is false for NaN and would let
  // it through.
  if (!value || !(*value > 0)) return ExpensesController::kAmountError;
  const bool salary = kind == Payment::Salary;
  // Read once, so that the expense date and the creation time are the same moment.
  const QDateTime now = clock_();
  ExpensesCompanion row = ExpensesCompanion::insert(
      {.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
       .label = (salary ? QStringLiteral("Salaire - ") : QStringLiteral("Accompte - ")) + employee.name,
       .type = salary ? QStringLiteral("salary") : QStringLiteral("advance"),
       .amount = *value,
       .expenseDate = now,
       .createdAt = now,
       .staffId = employee.id});
  row.description = trimmedOrNone(description);
  row.createdBy = std::optional<QString>();
  // Does not use write(), since a payment changes no employee and the list needs no reload. Here
  // `done` and `failed` are called without a test, so the caller must give both.
  runInBackground(
      receiver,
      [&database = database_, row] {
        StaffRepository(database).recordPayment(row);
        return true;
      },
      [done = std::move(done)](bool) { done(); },
      [failed = std::move(failed)](const BackgroundFailure& failure) {
        failed(reported(QStringLiteral("Recording a payment"), failure));
      });
  return std::nullopt;
}

// `failed` must be set, as it is called untested. The whole employee is copied into the task
// because the repository looks payments up with both the id and the name.
void StaffController::payments(const StaffData& employee, const QDateTime& from, const QDateTime& to,
                               QObject* receiver, std::function<void(const std::vector<Expense>&)> done,
                               Failed failed) {
  runInBackground(
      receiver, [&database = database_, employee, from, to] { return StaffRepository(database).payments(employee, from, to); },
      std::move(done), [failed = std::move(failed)](const BackgroundFailure& failure) {
        failed(reported(QStringLiteral("Loading the payments"), failure));
      });
}

void StaffController::removePayment(const Expense& payment, QObject* receiver, Done done, Failed failed) {
  runInBackground(
      receiver,
      [&database = database_, id = payment.id] {
        // A payment is a row of the expenses, so it is removed there by its own id. Nothing is
        // reloaded here; `done` is the place to refresh a list of payments.
        ExpenseRepository(database).remove(id);
        return true;
      },
      [done = std::move(done)](bool) { done(); },
      [failed](const BackgroundFailure& failure) { failed(reported(QStringLiteral("Deleting a payment"), failure)); });
}

}  // namespace zivora::app
