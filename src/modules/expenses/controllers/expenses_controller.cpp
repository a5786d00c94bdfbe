/*
 * Holds the page's period, rows and filter, and moves each read and write to the background with
 * its outcome coming back through callbacks. A change of period starts a new read, while a change
 * of category only filters the rows already held. Saving and deleting leave the held rows as they
 * are, so a caller who wants them fresh calls load() once `done` has run.
 */
#include "modules/expenses/controllers/expenses_controller.h"

#include <QUuid>

#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "core/utils/amount_parser.h"
#include "core/utils/real_format.h"
#include "modules/expenses/controllers/expense_category.h"
#include "modules/expenses/repositories/expense_repository.h"

namespace zivora::app {

namespace {

// The engine's words go to the log under what failed; what the screen says of it.
QString reported(const QString& what, const BackgroundFailure& failure) {
  return failure.screenText(QStringLiteral("[EXPENSES] %1 failed").arg(what));
}

// Runs a write off the UI thread; its failure goes to `failed` as the text shown to the user.
void write(QObject* receiver, std::function<void()> call, std::function<void()> done,
           ExpensesController::Failed failed, const QString& what) {
  runInBackground(
      receiver,
      [call = std::move(call)] {
        call();
        // Gives the background call a result to hand over; the success callback ignores it.
        return true;
      },
      [done = std::move(done)](bool) { done(); },
      [failed, what](const BackgroundFailure& failure) { failed(reported(what, failure)); });
}

}  // namespace

// clock_ is declared before period_ and so is ready when the starting month is worked out from it;
// swapping the two members would call an unbuilt clock.
ExpensesController::ExpensesController(DatabaseService& database, Clock clock, QObject* parent)
    : QObject(parent),
      database_(database),
      clock_(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime)),
      period_(Period::preset(QStringLiteral("month"), clock_().date())) {
  load();
}

// An amount that survives the trip through centimes unchanged, such as 12.5, shows as "12.50";
// 12.345 does not, and goes to formatReal.
QString ExpensesController::amountText(double amount) {
  // Two decimals would round away a finer amount, which a save would then store.
  if (dinars(centimes(amount)) == amount) return QString::number(amount, 'f', 2);
  return formatReal(amount);
}

void ExpensesController::setPeriod(const Period& period) {
  period_ = period;
  emit changed();
  load();
}

void ExpensesController::toggleCategory(const std::optional<QString>& type) {
  // With "rent" chosen, "rent" again gives none and "water" gives "water"; none always gives none.
  selectedCategory_ = type == selectedCategory_ ? std::nullopt : type;
  emit changed();
}

void ExpensesController::load() {
  loading_ = true;
  emit changed();
  loads_.run(
      this,
      [&database = database_, from = period_.start(), to = period_.end()] {
        return ExpenseRepository(database).shopExpenses(from, to);
      },
      [this](const std::vector<Expense>& expenses) {
        expenses_ = expenses;
        loading_ = false;
        loadError_.reset();
        emit changed();
      },
      [this](const BackgroundFailure& failure) {
        // The rows and the filter stay as they were; the error text stays too, until a read
        // succeeds.
        loading_ = false;
        loadError_ = reported(QStringLiteral("Loading the expenses"), failure);
        emit changed();
        emit failed(QStringLiteral("Erreur"), *loadError_);
      });
}

std::optional<QString> ExpensesController::save(const std::optional<Expense>& edited, const ExpenseDraft& draft,
                                                QObject* receiver, std::function<void()> done, Failed failed) {
  const std::optional<double> amount = parseAmount(draft.amount);
  // Written as a negated "above 0" so that a NaN is refused along with 0 and negative amounts.
  if (!amount || !(*amount > 0)) return kAmountError;
  const QString label = draft.label.trimmed();
  const QString note = draft.note.trimmed();
  ExpensesCompanion row;
  // Keeping the id of an edited expense makes the repository's upsert change that row instead of
  // adding one.
  row.id = edited ? edited->id : QUuid::createUuid().toString(QUuid::WithoutBraces);
  row.label = label.isEmpty() ? expenseCategory(draft.type).label : label;
  row.type = draft.type;
  row.amount = *amount;
  row.description = note.isEmpty() ? std::nullopt : std::optional<QString>(note);
  row.expenseDate = draft.date;
  // An edit carries the author and creation time over, since the whole row is written again; a new
  // expense has no author.
  row.createdBy = edited ? edited->createdBy : std::nullopt;
  row.createdAt = edited ? edited->createdAt : clock_();
  write(
      receiver, [&database = database_, row] { ExpenseRepository(database).save(row); }, std::move(done),
      std::move(failed), QStringLiteral("Saving an expense"));
  return std::nullopt;
}

void ExpensesController::remove(const Expense& expense, QObject* receiver, std::function<void()> done,
                                Failed failed) {
  write(
      receiver, [&database = database_, id = expense.id] { ExpenseRepository(database).remove(id); },
      std::move(done), std::move(failed), QStringLiteral("Deleting an expense"));
}

}  // namespace zivora::app
