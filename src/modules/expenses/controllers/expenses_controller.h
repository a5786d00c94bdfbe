// The expenses page's state and actions: the period and its expenses, the chosen category, and the dialog's save and the delete.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/schema/tables/expenses_table.h"
#include "core/utils/latest_request.h"
#include "core/utils/period.h"
#include "modules/expenses/controllers/expense_figures.h"

namespace zivora {

class DatabaseService;

namespace app {

// What the expense dialog holds when "Enregistrer" is pressed.
struct ExpenseDraft {
  QString type = QStringLiteral("rent");
  QString label;
  QString amount;
  QString note;
  QDateTime date;
};

// Holds no widget; reads and writes run off the UI thread, and of loads started one after the
// other only the newest one's rows are kept.
class ExpensesController : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;
  using Failed = std::function<void(const QString& failure)>;

  static inline const QString kAmountError = QStringLiteral("Saisissez un montant supérieur à 0.");

  // Starts on the current month, every category, and loads; `clock` gives "now" (the system
  // clock when empty).
  ExpensesController(DatabaseService& database, Clock clock = {}, QObject* parent = nullptr);

  QDateTime now() const { return clock_(); }
  const Period& period() const { return period_; }
  // The period's expenses without the staff's salaries and advances, newest first.
  const std::vector<Expense>& expenses() const { return expenses_; }
  const std::optional<QString>& selectedCategory() const { return selectedCategory_; }
  bool isLoading() const { return loading_; }
  // What the screen says of the last read of the list, when it failed.
  const std::optional<QString>& loadError() const { return loadError_; }
  ExpenseFigures figures() const { return ExpenseFigures::of(expenses_, period_); }
  std::vector<Expense> shownExpenses() const { return ExpenseFigures::shown(expenses_, selectedCategory_); }

  // The amount as the dialog first shows it: two decimals, or every decimal the stored amount has.
  static QString amountText(double amount);

  void setPeriod(const Period& period);
  // None for every category; a category already chosen is let go.
  void toggleCategory(const std::optional<QString>& type);
  // A failed read keeps the expenses shown and is told through `failed`.
  void load();

  // Checks the draft: the amount error, or none when the write has started; `done` runs once it
  // is stored, `failed` with the reason otherwise.
  std::optional<QString> save(const std::optional<Expense>& edited, const ExpenseDraft& draft, QObject* receiver,
                              std::function<void()> done, Failed failed);
  void remove(const Expense& expense, QObject* receiver, std::function<void()> done, Failed failed);

 signals:
  void changed();
  void failed(const QString& title, const QString& message);

 private:
  DatabaseService& database_;
  Clock clock_;
  LatestRequest loads_;
  Period period_;
  std::vector<Expense> expenses_;
  std::optional<QString> selectedCategory_;
  bool loading_ = true;
  std::optional<QString> loadError_;
};

}  // namespace app
}  // namespace zivora
