// The permission keys that a role of the `app_roles` table grants.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/database/schema/tables/app_roles_table.h"

namespace zivora {

class AppDatabase;

class RoleRights {
 public:
  // Every key for "super_admin"; else the text elements of the stored JSON list, in order and
  // once each, and nothing when the text is not a JSON list.
  static QStringList of(const AppRole& role);
  // The keys of the role of that id as the database holds it now. The built-in roles answer even
  // before their rows are made: every key for "super_admin", the cashier's initial keys for
  // "cashier". None for a role that exists nowhere: an unknown role grants nothing.
  static std::optional<QStringList> ofRole(const AppDatabase& database, const QString& roleId);
  // The same for the row of that id already read (none when there is none).
  static std::optional<QStringList> ofStored(const std::optional<AppRole>& stored, const QString& roleId);
};

}  // namespace zivora
