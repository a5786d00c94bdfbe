// The editor of a role: its name and the rights it grants, group by group.
#pragma once

#include <QDialog>
#include <QSet>
#include <optional>
#include <vector>

#include "core/database/schema/tables/app_roles_table.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zivora {
class StaleNotice;
}  // namespace zivora

namespace zivora::app {

class RolesController;

// Accepted once the role is stored; a refused or failed save keeps it open with what was chosen. A
// save refused because another till changed the role takes the role as read again, says what
// changed, and the next save replaces that version.
class RoleEditorDialog : public QDialog {
  Q_OBJECT

 public:
  // No role: a new one, starting with the cashier's rights.
  RoleEditorDialog(RolesController& roles, const std::optional<AppRole>& role, QWidget* parent = nullptr);

  const QSet<QString>& granted() const { return granted_; }

 private:
  void render();
  void save();
  // The role as another till left it (none: deleted), beside the choices made here.
  void takeFresh(const std::optional<AppRole>& fresh);

  struct Group {
    QCheckBox* header;
    std::vector<std::pair<QString, QCheckBox*>> keys;
  };

  RolesController& roles_;
  // The role as it was read when the editor opened; none for a new one.
  std::optional<AppRole> role_;
  QSet<QString> granted_;
  QLineEdit* name_;
  std::vector<Group> groups_;
  QLabel* count_;
  QPushButton* save_;
  StaleNotice* notice_;
};

}  // namespace zivora::app
