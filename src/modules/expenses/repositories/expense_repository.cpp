#include "modules/expenses/repositories/expense_repository.h"

#include "core/database/app_database.h"
#include "core/database/atomic_writes.h"
#include "core/database/closed_cash_session.h"
#include "core/database/database_service.h"
#include "core/database/row_operations.h"
#include "core/database/table_statements.h"

namespace zivora::app {

namespace {

// An expense carries no session of its own: its moment says which session it was paid in.
bool locked(const AppDatabase& database, const QString& id) {
  const std::optional<Expense> stored = rows::byId(database, &AppDatabase::expenses, id);
  return stored && ClosedCashSession::holds(database, std::nullopt, stored->expenseDate);
}

}  // namespace

ExpenseRepository::ExpenseRepository(DatabaseService& database) : database_(database) {}

std::vector<Expense> ExpenseRepository::shopExpenses(const QDateTime& from, const QDateTime& to) const {
  const auto database = database_.db();
  return sql::select(*database, database->expenses(),
                     QStringLiteral("WHERE expense_date >= ? AND expense_date < ? AND type NOT IN (?, ?) "
                                    "ORDER BY expense_date DESC"),
                     {from, to, QStringLiteral("salary"), QStringLiteral("advance")});
}

ExpenseRepository::Outcome ExpenseRepository::save(const ExpensesCompanion& row) const {
  const auto database = database_.db();
  return AtomicWrites::atomically(*database, [&] {
    if (locked(*database, row.id.value())) return Outcome::ClosedCashSession;
    rows::upsert(*database, &AppDatabase::expenses, row);
    return Outcome::Done;
  });
}

ExpenseRepository::Outcome ExpenseRepository::remove(const QString& id) const {
  const auto database = database_.db();
  return AtomicWrites::atomically(*database, [&] {
    if (locked(*database, id)) return Outcome::ClosedCashSession;
    rows::remove(*database, &AppDatabase::expenses, id);
    return Outcome::Done;
  });
}

}  // namespace zivora::app
