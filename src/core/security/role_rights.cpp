/*
 * Turns a role into the list of keys it grants. ofRole() fetches the row and passes it to
 * ofStored(), which lets a stored row win over the built-in defaults and leaves the parsing to
 * of(). A cashier row with an empty list therefore grants nothing, rather than the initial keys.
 */
#include "core/security/role_rights.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "core/database/row_operations.h"
#include "core/security/permission_catalogue.h"

namespace zivora {

QStringList RoleRights::of(const AppRole& role) {
  if (role.id == PermissionCatalogue::superAdminRole) return PermissionCatalogue::allKeys();
  const QJsonDocument stored = QJsonDocument::fromJson(role.permissions.toUtf8());
  QStringList keys;
  // Text that fails to parse gives a null document, whose array() is empty, so the loop does not
  // run.
  for (const QJsonValue& element : stored.array()) {
    if (element.isString() && !keys.contains(element.toString())) keys.append(element.toString());
  }
  return keys;
}

std::optional<QStringList> RoleRights::ofRole(const AppDatabase& database, const QString& roleId) {
  return ofStored(rows::byId(database, &AppDatabase::appRoles, roleId), roleId);
}

std::optional<QStringList> RoleRights::ofStored(const std::optional<AppRole>& stored, const QString& roleId) {
  if (stored) return of(*stored);
  if (roleId == PermissionCatalogue::superAdminRole) return PermissionCatalogue::allKeys();
  if (roleId == PermissionCatalogue::cashierRole) return PermissionCatalogue::cashierDefaults();
  return std::nullopt;
}

}  // namespace zivora
