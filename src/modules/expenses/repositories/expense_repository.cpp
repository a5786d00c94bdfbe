/*
 * Turns each call into one statement on the expenses table, using the database handle asked for at
 * that moment.
 */
#include "modules/expenses/repositories/expense_repository.h"

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/row_operations.h"
#include "core/database/table_statements.h"

namespace zivora::app {

ExpenseRepository::ExpenseRepository(DatabaseService& database) : database_(database) {}

// The excluded upper bound lets adjoining periods share a limit without counting an expense twice.
// The bound values must follow the order of the question marks: the two dates, then the two staff
// types.
std::vector<Expense> ExpenseRepository::shopExpenses(const QDateTime& from, const QDateTime& to) const {
  const auto database = database_.db();
  return sql::select(*database, database->expenses(),
                     QStringLiteral("WHERE expense_date >= ? AND expense_date < ? AND type NOT IN (?, ?) "
                                    "ORDER BY expense_date DESC"),
                     {from, to, QStringLiteral("salary"), QStringLiteral("advance")});
}

void ExpenseRepository::save(const ExpensesCompanion& row) const {
  rows::upsert(*database_.db(), &AppDatabase::expenses, row);
}

void ExpenseRepository::remove(const QString& id) const { rows::remove(*database_.db(), &AppDatabase::expenses, id); }

}  // namespace zivora::app
