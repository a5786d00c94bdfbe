/*
 * Looks up the account and its role in the database, refuses it unless it may manage users, and
 * keeps the role's keys for later checks. The constructor is private, so read() makes the
 * instance; holds() then answers from that snapshot without touching the database, and
 * requireHolds() turns a false answer into a refusal.
 */
#include "core/security/acting_account.h"

#include <algorithm>

#include "core/database/row_operations.h"
#include "core/security/employee_refused.h"
#include "core/security/permission_catalogue.h"
#include "core/security/role_rights.h"

namespace zivora {

ActingAccount::ActingAccount(QString id, bool superAdmin, QStringList rights)
    : id_(std::move(id)), superAdmin_(superAdmin), rights_(std::move(rights)) {}

ActingAccount ActingAccount::read(const AppDatabase& database, const QString& actorId) {
  const std::optional<User> account = rows::byId(database, &AppDatabase::users, actorId);
  if (!account || !account->isActive) throw EmployeeRefused(EmployeeRefused::notAllowed);
  if (account->role == PermissionCatalogue::superAdminRole) return {actorId, true, PermissionCatalogue::allKeys()};
  const std::optional<QStringList> rights = RoleRights::ofRole(database, account->role);
  if (!rights || !rights->contains(QStringLiteral("users"))) throw EmployeeRefused(EmployeeRefused::notAllowed);
  return {actorId, false, *rights};
}

// An empty `keys` gives true for every account, since all_of finds no key that is missing.
bool ActingAccount::holds(const QStringList& keys) const {
  return superAdmin_ || std::ranges::all_of(keys, [&](const QString& key) { return rights_.contains(key); });
}

void ActingAccount::requireHolds(const QStringList& keys) const {
  if (!holds(keys)) throw EmployeeRefused(EmployeeRefused::keyNotHeld);
}

}  // namespace zivora
