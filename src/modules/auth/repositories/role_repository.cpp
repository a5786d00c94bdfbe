/*
 * Reads and writes the shop's roles, each role's keys being stored as a JSON list in one text
 * column. Both ways of reading first go through ensureSystemRoles, so the built-in rows exist
 * before anyone relies on them. Saving and deleting read the actor, check the rights and write
 * inside one atomic block, so a refusal thrown on the way leaves the table untouched. Neither
 * refreshes the shared cache: it keeps the former roles until all() runs again.
 */
#include "modules/auth/repositories/role_repository.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>
#include <algorithm>

#include "core/database/atomic_writes.h"
#include "core/database/database_service.h"
#include "core/database/row_operations.h"
#include "core/security/acting_account.h"
#include "core/security/employee_refused.h"
#include "core/security/permission_catalogue.h"
#include "core/security/role_rights.h"
#include "modules/auth/repositories/role_cache.h"

namespace zivora::app {

namespace {

// Compact form, without spaces or line breaks: the keys a and b become ["a","b"].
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

// Goes by the id, not by the stored is_system flag: deleteRole turns these two ids away, and save
// works the flag out afresh from it.
bool isBuiltIn(const QString& id) {
  return id == PermissionCatalogue::superAdminRole || id == PermissionCatalogue::cashierRole;
}

// A role's keys are those of every account that holds it: changing or deleting it is for someone
// who may manage those accounts, that is who holds every key it has (or a "super_admin").
void requireMayChange(const ActingAccount& actor, const AppRole& stored) {
  if (!actor.holds(RoleRights::of(stored))) throw EmployeeRefused(EmployeeRefused::roleOutranked);
}

}  // namespace

RoleRepository::RoleRepository(DatabaseService& database) : database_(database) {}

std::vector<AppRole> RoleRepository::ensureSystemRoles() const {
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
  return roles;
}

std::vector<AppRole> RoleRepository::all() const {
  // Comes before the read below, so that built-in roles inserted just now are in the list and in
  // the cache.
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
  // A QSet has no fixed order. Sorting gives the same set of keys the same stored text each time:
  // {b, a} and {a, b} both become ["a","b"].
  std::sort(keys.begin(), keys.end());
  const auto database = database_.db();
  AtomicWrites::atomically(*database, [&] {
    const ActingAccount actor = ActingAccount::read(*database, actorId);
    // Checked before the stored row is looked at, so this refusal wins over "gone" or "changed".
    if (roleId == PermissionCatalogue::superAdminRole && !actor.superAdmin()) {
      throw EmployeeRefused(EmployeeRefused::superAdminOnly);
    }
    // A new role has no stored row to compare and goes straight to the check of the keys it is
    // given.
    if (edited) {
      const std::optional<AppRole> stored = rows::byId(*database, &AppDatabase::appRoles, roleId);
      if (!stored) throw EmployeeRefused(EmployeeRefused::roleGone);
      // The whole row is compared with the one the screen read, so that an edit made on another
      // till is not silently overwritten.
      if (*stored != *edited) throw EmployeeRefused(EmployeeRefused::roleChanged);
      requireMayChange(actor, *stored);
    }
    // requireMayChange looks at the keys the role has now, this at those it is about to get. An
    // actor holding a and b who turns a role {a} into {a, c} passes the first check and is refused
    // here.
    actor.requireHolds(keys);
    // The id decides between the two cases: an edited role's row is updated, a new UUID adds one.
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
    // Read first, so that an account without the right is refused even for a built-in role, rather
    // than answered false.
    const ActingAccount actor = ActingAccount::read(*database, actorId);
    if (isBuiltIn(id)) return false;
    if (const std::optional<AppRole> stored = rows::byId(*database, &AppDatabase::appRoles, id)) {
      requireMayChange(actor, *stored);
    }
    // Asked in the same block as the removal, so that no account can be given the role between the
    // two and be left with a missing one.
    if (sql::selectOne(*database, database->users(), QStringLiteral("WHERE role = ? LIMIT 1"), {id})) return false;
    rows::remove(*database, &AppDatabase::appRoles, id);
    return true;
  });
}

QStringList RoleRepository::permissionsOf(const AppRole& role) { return RoleRights::of(role); }

std::optional<QStringList> RoleRepository::permissionsForRole(const QString& roleId) const {
  // The roles read to make sure of the built-in ones hold the role: a sign-in waits on one read, not two.
  const std::vector<AppRole> roles = ensureSystemRoles();
  const auto found = std::ranges::find_if(roles, [&](const AppRole& role) { return role.id == roleId; });
  // The id goes along with the row because "super_admin" has its keys even when the list read
  // holds no such row.
  return RoleRights::ofStored(found == roles.end() ? std::nullopt : std::optional(*found), roleId);
}

RoleCache& RoleRepository::cache() {
  // One cache for every repository object, made on the first call; C++ builds a local static once
  // even when several threads arrive together.
  static RoleCache shared;
  return shared;
}

}  // namespace zivora::app
