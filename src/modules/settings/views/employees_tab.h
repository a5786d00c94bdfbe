// The users tab of the settings page: pairing of another till, the add form, the roles and the list of accounts.
#pragma once

#include <QVariant>
#include <memory>

#include "core/database/schema/tables/users_table.h"
#include "modules/settings/views/settings_tab.h"

class QLabel;

namespace zivora {

class FunctionTableModel;
class ListTable;
class RowActionsDelegate;

namespace app {

class EmployeesController;
class RolesController;

class EmployeesTab : public SettingsTab {
  Q_OBJECT

 public:
  enum Column { Name, Code, Role, State, Actions };
  enum Action { Edit, Reset, Deactivate, Activate };

  // `canPair`: the user holds "settings"; the pairing section also needs this PC to hold the
  // installed server's connection file.
  EmployeesTab(EmployeesController& employees, RolesController& roles, bool canPair, QWidget* parent = nullptr);
  ~EmployeesTab() override;

  ListTable* table() const { return table_; }
  RowActionsDelegate* actions() const { return actions_; }

 private:
  void render();
  QVariant cell(int row, int column, int role) const;
  void act(int row, int action);
  void reset(const User& account);

  EmployeesController& employees_;
  RolesController& roles_;
  std::unique_ptr<FunctionTableModel> model_;
  ListTable* table_;
  RowActionsDelegate* actions_;
  QLabel* empty_;
};

}  // namespace app
}  // namespace zivora
