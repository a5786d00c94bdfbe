// The shop's employees and their salary and advance payments, which are rows of the expenses table.
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "core/database/schema/tables/expenses_table.h"
#include "core/database/schema/tables/staff_table.h"

namespace zivora {

class DatabaseService;

namespace app {

// Stateless; bound parameters only. Changes write only the columns they change, so that two
// tills editing one employee do not undo each other's other changes.
class StaffRepository {
 public:
  explicit StaffRepository(DatabaseService& database);

  // Every employee, active or not, by name.
  std::vector<StaffData> all() const;
  void add(const StaffCompanion& row) const;
  // Writes the name, phone and base salary only; refused (DeletedElsewhere) when the employee is gone.
  void update(const QString& id, const QString& name, const std::optional<QString>& phone, double baseSalary) const;
  void setActive(const QString& id, bool active) const;
  // The employee's row only: their payments stay in the expenses and the statistics.
  void remove(const QString& id) const;

  // The employee's salaries and advances of the span, newest first.
  std::vector<Expense> payments(const StaffData& employee, const QDateTime& from, const QDateTime& to) const;
  void recordPayment(const ExpensesCompanion& row) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
