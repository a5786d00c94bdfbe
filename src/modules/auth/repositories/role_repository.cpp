#include "modules/auth/repositories/role_repository.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>
#include <algorithm>

#include "core/database/database_service.h"
#include "core/database/row_operations.h"
#include "core/security/permission_catalogue.h"
#include "modules/auth/repositories/role_cache.h"

namespace zivora::app {

namespace {

QString jsonList(const QStringList& keys) {
  return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(keys)).toJson(QJsonDocument::Compact));
}

void insertSystemRole(const AppDatabase& database, const QString& id, const QString& name, const QStringList& keys) {
  sql::insert(database, database.appRoles(),
              AppRolesCompanion::insert({.id = id,
                                         .name = name,
                                         .permissions = jsonList(keys),
                                         .isSystem = true,
                                         .createdAt = QDateTime::currentDateTime()}),
              sql::InsertMode::OrIgnore);
}

bool isBuiltIn(const QString& id) {
  return id == PermissionCatalogue::superAdminRole || id == PermissionCatalogue::cashierRole;
}

}  // namespace

RoleRepository::RoleRepository(DatabaseService& database) : database_(database) {}

void RoleRepository::ensureSystemRoles() const {
  const auto database = database_.db();
  const std::vector<AppRole> roles = sql::select(*database, database->appRoles());
  const auto exists = [&](const QString& id) {
    return std::ranges::any_of(roles, [&](const AppRole& role) { return role.id == id; });
  };
  if (!exists(PermissionCatalogue::superAdminRole)) {
    insertSystemRole(*database, PermissionCatalogue::superAdminRole, QStringLiteral("Administrateur"),
                     PermissionCatalogue::allKeys());
  }
  if (!exists(PermissionCatalogue::cashierRole)) {
    insertSystemRole(*database, PermissionCatalogue::cashierRole, QStringLiteral("Caissier"),
                     PermissionCatalogue::cashierDefaults());
  }
}

std::vector<AppRole> RoleRepository::all() const {
  ensureSystemRoles();
  const auto database = database_.db();
  std::vector<AppRole> roles =
      sql::select(*database, database->appRoles(), QStringLiteral("ORDER BY is_system DESC, name"));
  cache().replace(roles);
  return roles;
}

QString RoleRepository::save(const std::optional<QString>& id, const QString& name,
                             const QSet<QString>& permissions) const {
  const QString roleId = id.value_or(QUuid::createUuid().toString(QUuid::WithoutBraces));
  QStringList keys(permissions.cbegin(), permissions.cend());
  std::sort(keys.begin(), keys.end());
  const auto database = database_.db();
  sql::insert(*database, database->appRoles(),
              AppRolesCompanion::insert({.id = roleId,
                                         .name = name.trimmed(),
                                         .permissions = jsonList(keys),
                                         .isSystem = isBuiltIn(roleId),
                                         .createdAt = QDateTime::currentDateTime()}),
              sql::InsertMode::OrUpdate);
  return roleId;
}

bool RoleRepository::deleteRole(const QString& id) const {
  if (isBuiltIn(id)) return false;
  const std::vector<User> users = database_.getAllUsers();
  if (std::ranges::any_of(users, [&](const User& user) { return user.role == id; })) return false;
  rows::remove(*database_.db(), &AppDatabase::appRoles, id);
  return true;
}

QStringList RoleRepository::permissionsOf(const AppRole& role) {
  if (role.id == PermissionCatalogue::superAdminRole) return PermissionCatalogue::allKeys();
  const QJsonDocument stored = QJsonDocument::fromJson(role.permissions.toUtf8());
  QStringList keys;
  for (const QJsonValue& element : stored.array()) {
    if (element.isString() && !keys.contains(element.toString())) keys.append(element.toString());
  }
  return keys;
}

std::optional<QStringList> RoleRepository::permissionsForRole(const QString& roleId) const {
  ensureSystemRoles();
  if (const std::optional<AppRole> role = rows::byId(*database_.db(), &AppDatabase::appRoles, roleId)) {
    return permissionsOf(*role);
  }
  if (roleId == PermissionCatalogue::superAdminRole) return PermissionCatalogue::allKeys();
  return std::nullopt;
}

RoleCache& RoleRepository::cache() {
  static RoleCache shared;
  return shared;
}

}  // namespace zivora::app
