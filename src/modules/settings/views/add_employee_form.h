// The form of the users tab that creates an account with its code, initial password and role.
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace zivora {

class BusySpinner;

namespace app {

class EmployeesController;
class RoleDropdown;
class RolesController;

// A refused form keeps its texts; a started add empties them at once, and the controller tells
// how it ended. The role chosen stays for the next account.
class AddEmployeeForm : public QWidget {
  Q_OBJECT

 public:
  AddEmployeeForm(EmployeesController& employees, RolesController& roles, QWidget* parent = nullptr);

 private:
  void add();
  void render();

  EmployeesController& employees_;
  QLineEdit* name_;
  QLineEdit* code_;
  QLineEdit* password_;
  RoleDropdown* role_;
  QPushButton* add_;
  BusySpinner* spinner_;
};

}  // namespace app
}  // namespace zivora
