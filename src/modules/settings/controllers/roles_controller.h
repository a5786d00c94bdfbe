// The shop's roles as the roles card and the role choices show and change them.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/schema/tables/app_roles_table.h"
#include "core/utils/stale_form.h"

namespace zivora {

class BackgroundFailure;
class DatabaseService;

namespace app {

class AuthController;

// One instance for the program over RoleRepository and its shared cache; `changed` follows the
// cache. Changes need the right "users" of the signed-in user (refused otherwise, as are changes
// to "super_admin", whose rights are fixed); the repository checks them again against the
// database as it writes. After a change the signed-in user's rights are read again, so that their
// menus follow at once; after a refusal the roles are read again.
class RolesController : public QObject {
  Q_OBJECT

 public:
  static inline const QString title = QStringLiteral("Rôles");
  static inline const QString nameMissing = QStringLiteral("Donnez un nom au rôle");
  static inline const QString stillHeld = QStringLiteral("Ce rôle est encore attribué à un utilisateur");
  static inline const QString deleted = QStringLiteral("Rôle supprimé");

  RolesController(DatabaseService& database, AuthController& auth, QObject* parent = nullptr);

  // The roles last read: built-in ones first, then by name.
  std::vector<AppRole> roles() const;
  // The name of the role with that id, or "Administrateur" for "super_admin" and "Caissier" for any
  // other id when none is cached.
  QString labelOf(const QString& roleId) const;

  // Reads the roles (making the built-in ones when missing); a failure keeps the last list and is
  // shown in a banner.
  void load();
  // Saves the role as `edited` was read (none: a new role). An empty trimmed name, a refusal or a
  // failure (the database out of reach, for one) is shown in a banner and `done` gets false.
  // When another till changed or deleted the role since `edited` was read, `stale` then gets it as
  // read again (none when it is gone).
  void save(const std::optional<AppRole>& edited, const QString& name, const QSet<QString>& keys,
            std::function<void(bool saved)> done,
            std::function<void(const std::optional<AppRole>& fresh)> stale = {});
  // Refused with "Ce rôle est encore attribué à un utilisateur" when the repository keeps it; a
  // refusal or a failure is shown as what it is.
  void remove(const QString& id);

  // A role as its editor tells another till's changes: its name, then each right it grants or not.
  static StaleForm::Fields fieldsOf(const AppRole& role);

 signals:
  void changed();

 private:
  bool mayChange(const std::optional<QString>& id) const;
  // Shows the repository's refusal and reads the roles again, then runs `then`; false for any other
  // failure.
  bool showRefusal(const BackgroundFailure& failure, std::function<void()> then = [] {});
  // Reads the list into the cache, then runs `then`.
  void read(std::function<void()> then);
  // A failure that is no refusal, in a banner; its words go to the log under what failed.
  static void showFailure(const BackgroundFailure& failure, const QString& what);

  DatabaseService& database_;
  AuthController& auth_;
};

}  // namespace app
}  // namespace zivora
