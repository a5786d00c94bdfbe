// The accounts of the `users` table as the users tab changes them, with the rules on who may change what.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/database/schema/tables/users_table.h"

namespace zivora {

class DatabaseService;

namespace app {

// Stateless. Every change names the signed-in account (`actorId`) and is checked against what the
// database holds at that moment, inside one locked write block, so that two tills cannot together
// break a rule that each alone keeps:
// - only an active account whose role grants "users" (or "super_admin") changes accounts;
// - only a "super_admin" gives or takes the role "super_admin", or edits, resets, switches off or
//   on the account of a "super_admin";
// - an account is edited, reset, switched off or on only by someone who holds every key of its
//   present role (or a "super_admin");
// - an account is given only a role that exists, and only by someone who holds every key of it
//   (or a "super_admin");
// - nobody switches off their own account, and the last active "super_admin" is neither switched
//   off nor given another role;
// - login codes are non-empty and belong to one account (the unique index backs this up).
// A refusal throws EmployeeRefused before anything is written; a missing account changes nothing.
// Calls reach the database: the UI makes them off its thread.
class EmployeeRepository {
 public:
  static constexpr int kMinPasswordLength = 6;

  struct NewAccount {
    QString name;
    QString loginCode;
    QString password;
    QString role;
  };

  explicit EmployeeRepository(DatabaseService& database);

  // Why a new account with these trimmed texts cannot be made, before any look-up: a missing
  // field, then a password under six characters.
  static std::optional<QString> refusalOf(const NewAccount& account);

  // The new account's id. It must change its password at its first sign-in.
  QString add(const QString& actorId, const NewAccount& account, const QDateTime& now) const;
  void update(const QString& actorId, const QString& userId, const QString& name, const QString& loginCode,
              const QString& role) const;
  void setActive(const QString& actorId, const QString& userId, bool active) const;
  // The temporary password, in clear, for the one time it is shown; none for a missing account.
  std::optional<QString> resetPassword(const QString& actorId, const QString& userId) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
