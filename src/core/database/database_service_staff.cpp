// Staff and expenses of DatabaseService: employees, their salary and advance payments, and the
// expenses of a period.
#include "core/database/database_service.h"
#include "core/database/like_pattern.h"
#include "core/database/row_operations.h"

namespace zivora {

std::vector<StaffData> DatabaseService::getAllStaff() const { return rows::byName(*db(), &AppDatabase::staff); }

void DatabaseService::saveStaff(const StaffCompanion& staff) { rows::upsert(*db(), &AppDatabase::staff, staff); }

void DatabaseService::deleteStaff(const QString& staffId) { rows::remove(*db(), &AppDatabase::staff, staffId); }

std::vector<Expense> DatabaseService::getExpensesInPeriod(const QDateTime& from, const QDateTime& to) const {
  const auto database = db();
  return sql::select(*database, database->expenses(),
                     QStringLiteral("WHERE expense_date >= ? AND expense_date < ? ORDER BY expense_date DESC"),
                     {from, to});
}

std::vector<Expense> DatabaseService::getStaffPayments(const QString& staffId, const QString& staffName,
                                                       const QDateTime& from, const QDateTime& to) const {
  const auto database = db();
  // Payments recorded before expenses named their employee carry the name only, at the end of
  // their label ("Salaire - " and the name). The search fold, blind to accents, only narrows them
  // down: the name must be the employee's but for case, as "Hélène" and "Helene" are two people.
  const QString ending = QStringLiteral(" - ") + staffName;
  const QString clause = QStringLiteral(
                             "WHERE type IN ('salary', 'advance') AND expense_date >= ? AND expense_date < ? "
                             "AND (staff_id = ? OR (staff_id IS NULL AND %1)) ORDER BY expense_date DESC")
                             .arg(LikePattern::condition(database->dialect(), QStringLiteral("label")));
  std::vector<Expense> payments =
      sql::select(*database, database->expenses(), clause, {from, to, staffId, LikePattern::endingWith(ending)});
  std::erase_if(payments, [&](const Expense& payment) {
    return !payment.staffId && !payment.label.endsWith(ending, Qt::CaseInsensitive);
  });
  return payments;
}

void DatabaseService::saveExpense(const ExpensesCompanion& expense) {
  rows::upsert(*db(), &AppDatabase::expenses, expense);
}

void DatabaseService::deleteExpense(const QString& expenseId) {
  rows::remove(*db(), &AppDatabase::expenses, expenseId);
}

}  // namespace zivora
