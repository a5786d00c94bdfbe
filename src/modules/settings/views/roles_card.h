// The roles of the shop in the users tab: one line per role with its rights, and the way to create, edit and delete them.
#pragma once

#include <QWidget>
#include <optional>

#include "core/database/schema/tables/app_roles_table.h"

class QVBoxLayout;

namespace zivora::app {

class RolesController;

// Reads the roles when made (each visit of the settings page) and follows them afterwards.
class RolesCard : public QWidget {
  Q_OBJECT

 public:
  explicit RolesCard(RolesController& roles, QWidget* parent = nullptr);

 private:
  void render();
  QWidget* row(const AppRole& role);
  void edit(const std::optional<AppRole>& role);
  void remove(const AppRole& role);

  RolesController& roles_;
  QWidget* rows_;
};

}  // namespace zivora::app
