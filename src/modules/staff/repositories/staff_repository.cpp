/*
 * Hands most calls straight to DatabaseService, and builds the two partial updates, update() and
 * setActive(), itself. Those fill a companion with just the columns to change and find the row by
 * its id.
 */
#include "modules/staff/repositories/staff_repository.h"

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/deleted_elsewhere.h"
#include "core/database/table_statements.h"

namespace zivora::app {

StaffRepository::StaffRepository(DatabaseService& database) : database_(database) {}

std::vector<StaffData> StaffRepository::all() const { return database_.getAllStaff(); }

void StaffRepository::add(const StaffCompanion& row) const { database_.saveStaff(row); }

void StaffRepository::update(const QString& id, const QString& name, const std::optional<QString>& phone,
                             double baseSalary) const {
  StaffCompanion change;
  change.name = name;
  change.phone = phone;
  change.baseSalary = baseSalary;
  const auto database = database_.db();
  // The update returns how many rows it touched. Zero means that no employee has this id any more;
  // the exception then reaches StaffController::write, which reloads the list.
  if (sql::update(*database, database->staff(), change, QStringLiteral("id = ?"), {id}) == 0) {
    throw DeletedElsewhere(QStringLiteral("Cet employé"));
  }
}

void StaffRepository::setActive(const QString& id, bool active) const {
  StaffCompanion change;
  change.isActive = active;
  const auto database = database_.db();
  // The count is not looked at: for an employee who is gone nothing is written or thrown, and the
  // controller's reload then brings the current list.
  sql::update(*database, database->staff(), change, QStringLiteral("id = ?"), {id});
}

void StaffRepository::remove(const QString& id) const { database_.deleteStaff(id); }

std::vector<Expense> StaffRepository::payments(const StaffData& employee, const QDateTime& from,
                                               const QDateTime& to) const {
  return database_.getStaffPayments(employee.id, employee.name, from, to);
}

void StaffRepository::recordPayment(const ExpensesCompanion& row) const { database_.saveExpense(row); }

}  // namespace zivora::app
