// The dialog that changes an account's name, login code and role.
#pragma once

#include <QDialog>

#include "core/database/schema/tables/users_table.h"

class QLineEdit;
class QPushButton;

namespace zivora::app {

class EmployeesController;
class RoleDropdown;
class RolesController;

// Closes once the account is written; an empty name does nothing, a refusal keeps what was typed.
class EditEmployeeDialog : public QDialog {
  Q_OBJECT

 public:
  EditEmployeeDialog(EmployeesController& employees, RolesController& roles, const User& account,
                     QWidget* parent = nullptr);

 private:
  void save();

  EmployeesController& employees_;
  QString id_;
  QLineEdit* name_;
  QLineEdit* code_;
  RoleDropdown* role_;
  QPushButton* save_;
};

}  // namespace zivora::app
