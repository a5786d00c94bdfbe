// The choice of a role for an account, labelled "Rôle", over the roles last read.
#pragma once

#include <QString>
#include <QWidget>

class QComboBox;

namespace zivora::app {

class RolesController;

// Follows the roles as they are read again, keeping the chosen id; an id that no role has stays
// offered last, as "Administrateur" for "super_admin" and "Caissier" otherwise.
class RoleDropdown : public QWidget {
  Q_OBJECT

 public:
  RoleDropdown(RolesController& roles, const QString& selected, bool withIcon, QWidget* parent = nullptr);

  const QString& selected() const { return selected_; }
  QComboBox* box() const { return box_; }

 signals:
  void chosen(const QString& roleId);

 private:
  void render();

  RolesController& roles_;
  QComboBox* box_;
  QString selected_;
};

}  // namespace zivora::app
