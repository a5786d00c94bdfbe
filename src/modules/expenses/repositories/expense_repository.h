// The shop's expenses of a period, and their writes, which leave alone the rows already counted in a closed cash session.
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "core/database/schema/tables/expenses_table.h"

namespace zivora {

class DatabaseService;

namespace app {

// Stateless; bound parameters only.
class ExpenseRepository {
 public:
  enum class Outcome { Done, ClosedCashSession };

  static inline const QString kClosedCashSession =
      QStringLiteral("Cette charge appartient à une caisse déjà clôturée : elle ne peut plus être modifiée ni supprimée.");

  explicit ExpenseRepository(DatabaseService& database);

  // The expenses from `from` (included) to `to` (excluded), newest first, without the staff's
  // salaries and advances.
  std::vector<Expense> shopExpenses(const QDateTime& from, const QDateTime& to) const;
  // Inserts the row, or updates the row of the same id unless that one lies in a closed cash session.
  Outcome save(const ExpensesCompanion& row) const;
  // Deletes the row unless it lies in a closed cash session; a row already gone is done.
  Outcome remove(const QString& id) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
