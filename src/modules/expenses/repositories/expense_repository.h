// The shop's expenses of a period, and their writes.
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "core/database/schema/tables/expenses_table.h"

namespace zivora {

class DatabaseService;

namespace app {

// Stateless; bound parameters only. An expense counts in no cash figure, so that one dated inside
// a closed cash session stays correctable.
class ExpenseRepository {
 public:
  explicit ExpenseRepository(DatabaseService& database);

  // The expenses from `from` (included) to `to` (excluded), newest first, without the staff's
  // salaries and advances.
  std::vector<Expense> shopExpenses(const QDateTime& from, const QDateTime& to) const;
  // Inserts the row, or updates the row of the same id.
  void save(const ExpensesCompanion& row) const;
  // Deletes the row; a row already gone is done.
  void remove(const QString& id) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
