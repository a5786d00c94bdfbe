/*
 * Adds, edits, switches and resets accounts in the users table on behalf of an acting account.
 * Work that needs no lock, such as field checks and password hashing, comes first; then one
 * AtomicWrites block reads the actor and the target, applies the rules and writes. Reading inside
 * the block matters, since the rights and the number of administrators must still hold at the
 * moment of the write. A broken rule leaves the block as an EmployeeRefused exception, ahead of
 * the write.
 */
#include "modules/settings/repositories/employee_repository.h"

#include <QUuid>

#include "core/database/atomic_writes.h"
#include "core/database/database_service.h"
#include "core/database/row_operations.h"
#include "core/database/sql_error.h"
#include "core/security/acting_account.h"
#include "core/security/employee_refused.h"
#include "core/security/password_hasher.h"
#include "core/security/permission_catalogue.h"
#include "modules/auth/repositories/role_repository.h"

namespace zivora::app {

namespace {

const QString& kAdmin = PermissionCatalogue::superAdminRole;

// Giving an account a role hands it that role's keys: the role must still exist, and the actor
// must hold every key it grants.
void requireMayGive(DatabaseService& service, const ActingAccount& actor, const QString& role) {
  // No value means the role is gone, which is not the same as a role without keys: an empty list
  // goes on to the check of the actor.
  const std::optional<QStringList> rights = RoleRepository(service).permissionsForRole(role);
  if (!rights) throw EmployeeRefused(EmployeeRefused::roleGone);
  actor.requireHolds(*rights);
}

// Managing an account (its password, its switch, its name, code or role) is for an administrator,
// or for someone who holds every key of the account's present role: else a lesser account could
// reset a stronger one's password and sign in as it.
void requireMayManage(DatabaseService& service, const ActingAccount& actor, const User& target) {
  if (target.role == kAdmin && !actor.superAdmin()) throw EmployeeRefused(EmployeeRefused::superAdminOnly);
  const std::optional<QStringList> rights = RoleRepository(service).permissionsForRole(target.role);
  // A role that no longer exists does not block the change, unlike in requireMayGive(), so an
  // account left on a deleted role can still be edited and given another one.
  if (rights && !actor.holds(*rights)) throw EmployeeRefused(EmployeeRefused::outranked);
}

// To be called inside the write block that relies on the count. With two active administrators,
// two tills counting outside it could both see 2 and each remove one, leaving none.
qsizetype activeAdmins(const AppDatabase& database) {
  return qsizetype(
      sql::select(database, database.users(), QStringLiteral("WHERE role = ? AND is_active = ?"), {kAdmin, true}).size());
}

// The code is non-empty and no other account holds it.
void requireFreeCode(const AppDatabase& database, const QString& loginCode, const QString& ownId) {
  if (loginCode.isEmpty()) throw EmployeeRefused(EmployeeRefused::missingField);
  // Leaving out the account's own id lets an edit keep its present code. For a new account the id
  // is freshly made and matches no row.
  const std::vector<User> holders =
      sql::select(database, database.users(), QStringLiteral("WHERE login_code = ? AND id <> ?"), {loginCode, ownId});
  if (!holders.empty()) throw EmployeeRefused(EmployeeRefused::takenCode);
}

// Turns the unique index's answer into the same refusal as the look-up's: another till wrote the
// code between this till's look-up and its write.
template <typename Write>
void writeCode(Write write) {
  try {
    write();
  } catch (const SqlError& error) {
    // SQLITE_CONSTRAINT_UNIQUE and PostgreSQL's unique_violation.
    if (error.engineCode() == u"2067" || error.engineCode() == u"23505") throw EmployeeRefused(EmployeeRefused::takenCode);
    // Other database errors go on unchanged, and so do the refusals thrown inside the block that
    // add() wraps, as they are not SqlErrors.
    throw;
  }
}

}  // namespace

EmployeeRepository::EmployeeRepository(DatabaseService& database) : database_(database) {}

std::optional<QString> EmployeeRepository::refusalOf(const NewAccount& account) {
  // Tested before the length, so an empty password is reported as a missing field and not as a
  // short one. Nothing is trimmed here: a field of spaces counts as filled.
  if (account.name.isEmpty() || account.loginCode.isEmpty() || account.password.isEmpty() || account.role.isEmpty()) {
    return EmployeeRefused::missingField;
  }
  // size() counts UTF-16 units: "abcde" is refused with 5, "abcdef" passes with 6.
  if (account.password.size() < kMinPasswordLength) return EmployeeRefused::shortPassword;
  return std::nullopt;
}

QString EmployeeRepository::add(const QString& actorId, const NewAccount& account, const QDateTime& now) const {
  if (const std::optional<QString> refusal = refusalOf(account)) throw EmployeeRefused(*refusal);
  // Derived before the lock: it takes tens of milliseconds.
  const QString hash = PasswordHasher::hash(account.password);
  // Made ahead of the block because the code check, the insert and the return value all need the
  // same id.
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  const auto database = database_.db();
  // The insert's answer may come with the block's COMMIT, where the block is sent whole.
  writeCode([&] {
    AtomicWrites::atomically(*database, [&] {
      const ActingAccount actor = ActingAccount::read(*database, actorId);
      // Comes before the comparison of keys, so giving the administrator role is refused with its
      // own message.
      if (account.role == kAdmin && !actor.superAdmin()) throw EmployeeRefused(EmployeeRefused::superAdminOnly);
      requireMayGive(database_, actor, account.role);
      requireFreeCode(*database, account.loginCode, id);
      // Whoever adds the account knows this password, hence the forced change at the first
      // sign-in.
      sql::insert(*database, database->users(),
                  UsersCompanion::insert({.id = id,
                                          .loginCode = account.loginCode,
                                          .name = account.name,
                                          .passwordHash = hash,
                                          .role = account.role,
                                          .mustChangePassword = true,
                                          .isActive = true,
                                          .createdBy = actorId,
                                          .createdAt = now}));
    });
  });
  return id;
}

void EmployeeRepository::update(const QString& actorId, const QString& userId, const QString& name,
                                const QString& loginCode, const QString& role) const {
  // The login code is missing from this test because requireFreeCode() refuses an empty one inside
  // the block, with the same message.
  if (name.isEmpty() || role.isEmpty()) throw EmployeeRefused(EmployeeRefused::missingField);
  const auto database = database_.db();
  AtomicWrites::atomically(*database, [&] {
    const ActingAccount actor = ActingAccount::read(*database, actorId);
    const std::optional<User> target = rows::byId(*database, &AppDatabase::users, userId);
    // An account that is gone ends the block with nothing written and no error, before the rules
    // are looked at.
    if (!target) return;
    // Looks at the role being given, while requireMayManage() looks at the one the account has
    // now. Both are needed: the first guards against raising an account to administrator, the
    // second against changing an existing one.
    if (role == kAdmin && !actor.superAdmin()) throw EmployeeRefused(EmployeeRefused::superAdminOnly);
    requireMayManage(database_, actor, *target);
    // An unchanged role is not checked again, so an account whose role was deleted can still be
    // renamed.
    if (role != target->role) requireMayGive(database_, actor, role);
    // An inactive administrator is not in the count, so changing that role cannot lower it. For an
    // active one, a count of 1 is refused, while 2 passes and leaves 1.
    if (target->role == kAdmin && role != kAdmin && target->isActive && activeAdmins(*database) <= 1) {
      throw EmployeeRefused(EmployeeRefused::lastAdmin);
    }
    requireFreeCode(*database, loginCode, userId);
    UsersCompanion changes;
    changes.loginCode = loginCode;
    changes.name = name;
    changes.role = role;
    writeCode([&] { rows::update(*database, &AppDatabase::users, userId, changes); });
  });
}

void EmployeeRepository::setActive(const QString& actorId, const QString& userId, bool active) const {
  const auto database = database_.db();
  AtomicWrites::atomically(*database, [&] {
    const ActingAccount actor = ActingAccount::read(*database, actorId);
    const std::optional<User> target = rows::byId(*database, &AppDatabase::users, userId);
    if (!target) return;
    // Applies to switching off alone, and comes before the other rules so that users acting on
    // themselves get this message.
    if (!active && userId == actor.id()) throw EmployeeRefused(EmployeeRefused::ownAccount);
    requireMayManage(database_, actor, *target);
    // Switching off an account that is already off leaves the count as it is, so that case skips
    // the test.
    if (!active && target->role == kAdmin && target->isActive && activeAdmins(*database) <= 1) {
      throw EmployeeRefused(EmployeeRefused::lastAdmin);
    }
    UsersCompanion changes;
    changes.isActive = active;
    rows::update(*database, &AppDatabase::users, userId, changes);
  });
}

std::optional<QString> EmployeeRepository::resetPassword(const QString& actorId, const QString& userId) const {
  // Made and hashed before the block so that the slow hashing does not hold the lock; for a
  // missing account both values are simply dropped.
  const QString password = PasswordHasher::temporary();
  const QString hash = PasswordHasher::hash(password);
  const auto database = database_.db();
  return AtomicWrites::atomically(*database, [&]() -> std::optional<QString> {
    const ActingAccount actor = ActingAccount::read(*database, actorId);
    const std::optional<User> target = rows::byId(*database, &AppDatabase::users, userId);
    if (!target) return std::nullopt;
    requireMayManage(database_, actor, *target);
    UsersCompanion changes;
    changes.passwordHash = hash;
    // Whoever resets the password sees it, so the account must choose a new one. The switch is not
    // touched: resetting an inactive account leaves it inactive.
    changes.mustChangePassword = true;
    rows::update(*database, &AppDatabase::users, userId, changes);
    // The row holds just the hash, so this return value is the one way to the clear text. It goes
    // through atomically(), so a block that throws hands out no password.
    return password;
  });
}

}  // namespace zivora::app
