// The signed-in account that asks to change accounts or roles, with the rights the database gives it at that moment.
#pragma once

#include <QString>
#include <QStringList>

namespace zivora {

class AppDatabase;

// Read inside the caller's locked write block, so that an account switched off or a role changed
// on another till counts at once, not from the copy loaded at sign-in.
class ActingAccount {
 public:
  // Refuses (EmployeeRefused::notAllowed) an account that is missing or switched off, or whose
  // role does not grant "users" (a "super_admin" holds every key).
  static ActingAccount read(const AppDatabase& database, const QString& actorId);

  const QString& id() const { return id_; }
  bool superAdmin() const { return superAdmin_; }
  // Nobody but a "super_admin" hands out a key they do not hold themselves: refuses
  // (EmployeeRefused::keyNotHeld) when one of `keys` is missing from this account's rights.
  void requireHolds(const QStringList& keys) const;
  // Every one of `keys` is among this account's rights (always, for a "super_admin").
  bool holds(const QStringList& keys) const;

 private:
  ActingAccount(QString id, bool superAdmin, QStringList rights);

  QString id_;
  bool superAdmin_;
  QStringList rights_;
};

}  // namespace zivora
