// The dialog that adds an employee or edits one: name, phone, base salary and, for a new one, the hire date.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <optional>

#include "core/database/schema/tables/staff_table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zivora {

class AmountField;

namespace app {

class StaffController;

// Accepted once the employee is stored; "Annuler" or any other way out rejects it. A failed write
// keeps it open with what was typed.
class EmployeeDialog : public QDialog {
  Q_OBJECT

 public:
  EmployeeDialog(StaffController& controller, std::optional<StaffData> edited, QWidget* parent = nullptr);

 private:
  void pickHireDate();
  void save();

  StaffController& controller_;
  std::optional<StaffData> edited_;
  QDateTime hireDate_;
  QLineEdit* name_;
  QLineEdit* phone_;
  AmountField* salary_;
  QLabel* error_;
  QPushButton* hireDateButton_ = nullptr;
  QPushButton* confirm_;
};

}  // namespace app
}  // namespace zivora
