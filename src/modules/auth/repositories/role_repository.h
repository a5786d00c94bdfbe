// The roles of the `app_roles` table: the two built-in ones, the shop's own, and the permission keys each grants.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/database/schema/tables/app_roles_table.h"

namespace zivora {

class DatabaseService;

namespace app {

class RoleCache;

// Stateless: every call takes the open database at that moment and throws
// StateError("Database not initialized") while none is open. Calls reach the database: the UI
// makes them off its thread.
class RoleRepository {
 public:
  explicit RoleRepository(DatabaseService& database);

  // Inserts "super_admin" ("Administrateur", every key) and "cashier" ("Caissier", the cashier's
  // defaults) when missing, ignoring a row another till inserted meanwhile. Gives the roles it read
  // before, without those it inserted.
  std::vector<AppRole> ensureSystemRoles() const;
  // Every role, built-in ones first, then by name; also replaces the cache.
  std::vector<AppRole> all() const;
  // Changes to roles are made in the name of the signed-in account `actorId` and checked, in the
  // same locked block as the write, against what the database holds at that moment: the account
  // must be active with the right "users" (ActingAccount), and, as for the accounts that hold the
  // role, nobody but a "super_admin" changes or deletes a role with a key they do not hold, nor
  // gives it one. A refusal throws EmployeeRefused and writes nothing.
  //
  // Writes the role as `edited` was read (a new one with a new UUID when none) with its trimmed
  // name, its keys sorted and the present time; returns its id. Refused when the stored role is no
  // longer the one read (changed or deleted on another till), and for "super_admin" unless the
  // actor is one.
  QString save(const QString& actorId, const std::optional<AppRole>& edited, const QString& name,
               const QSet<QString>& permissions) const;
  // False, changing nothing, for a built-in role and for a role that a user (active or not) holds.
  bool deleteRole(const QString& actorId, const QString& id) const;
  // Every key for "super_admin"; else the text elements of the stored JSON list, in order, and
  // nothing when the text is not a JSON list.
  static QStringList permissionsOf(const AppRole& role);
  // None when no role has that id (other than "super_admin", which always has every key): an
  // unknown role grants nothing.
  std::optional<QStringList> permissionsForRole(const QString& roleId) const;

  static RoleCache& cache();

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
