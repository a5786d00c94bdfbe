#include "modules/auth/repositories/role_repository.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>
#include <algorithm>

#include "core/database/atomic_writes.h"
#include "core/database/database_service.h"
#include "core/database/row_operations.h"
#include "core/security/permission_catalogue.h"
#include "modules/auth/repositories/role_cache.h"
#include "modules/settings/repositories/acting_account.h"
#include "modules/settings/repositories/employee_refused.h"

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

QString RoleRepository::save(const QString& actorId, const std::optional<AppRole>& edited, const QString& name,
                             const QSet<QString>& permissions) const {
  const QString roleId = edited ? edited->id : QUuid::createUuid().toString(QUuid::WithoutBraces);
  QStringList keys(permissions.cbegin(), permissions.cend());
  std::sort(keys.begin(), keys.end());
  const auto database = database_.db();
  AtomicWrites::atomically(*database, [&] {
    const ActingAccount actor = ActingAccount::read(database_, *database, actorId);
    if (roleId == PermissionCatalogue::superAdminRole && !actor.superAdmin()) {
      throw EmployeeRefused(EmployeeRefused::superAdminOnly);
    }
    QStringList held;
    if (edited) {
      const std::optional<AppRole> stored = rows::byId(*database, &AppDatabase::appRoles, roleId);
      if (!stored) throw EmployeeRefused(EmployeeRefused::roleGone);
      if (*stored != *edited) throw EmployeeRefused(EmployeeRefused::roleChanged);
      held = permissionsOf(*stored);
    }
    QStringList granted;
    for (const QString& key : keys) {
      if (!held.contains(key)) granted.append(key);
    }
    actor.requireHolds(granted);
    sql::insert(*database, database->appRoles(),
                AppRolesCompanion::insert({.id = roleId,
                                           .name = name.trimmed(),
                                           .permissions = jsonList(keys),
                                           .isSystem = isBuiltIn(roleId),
                                           .createdAt = QDateTime::currentDateTime()}),
                sql::InsertMode::OrUpdate);
  });
  return roleId;
}

bool RoleRepository::deleteRole(const QString& actorId, const QString& id) const {
  const auto database = database_.db();
  return AtomicWrites::atomically(*database, [&] {
    ActingAccount::read(database_, *database, actorId);  // refuses an account without the right
    if (isBuiltIn(id)) return false;
    if (sql::selectOne(*database, database->users(), QStringLiteral("WHERE role = ? LIMIT 1"), {id})) return false;
    rows::remove(*database, &AppDatabase::appRoles, id);
    return true;
  });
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
