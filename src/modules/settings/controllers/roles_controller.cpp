/*
 * Lists, saves and deletes employee roles, with the shared role cache as the source of what is
 * displayed. A change first passes a local permission check, then runs in the background under the
 * current user's id, and is followed by a fresh read of the roles. Failures split in two: a
 * refusal by the repository shows its own message and also refreshes the list, while anything else
 * shows a general failure text.
 */
#include "modules/settings/controllers/roles_controller.h"

#include <algorithm>

#include "core/security/employee_refused.h"
#include "core/security/permission_catalogue.h"
#include "core/utils/background_failure.h"
#include "core/utils/run_in_background.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/auth/repositories/role_cache.h"
#include "modules/auth/repositories/role_repository.h"
#include "widgets/snackbars.h"

namespace zivora::app {

RolesController::RolesController(DatabaseService& database, AuthController& auth, QObject* parent)
    : QObject(parent), database_(database), auth_(auth) {
  // The cache is shared, so a change to it made outside this controller is announced here too.
  connect(&RoleRepository::cache(), &RoleCache::changed, this, &RolesController::changed);
}

std::vector<AppRole> RolesController::roles() const { return RoleRepository::cache().roles(); }

QString RolesController::labelOf(const QString& roleId) const {
  // The copy must be kept in a variable: the iterator found below points into it.
  const std::vector<AppRole> cached = roles();
  const auto role = std::ranges::find(cached, roleId, &AppRole::id);
  if (role != cached.end()) return role->name;
  // A role missing from the cache still gets a name: the super administrator's own, and the
  // cashier's for any other id.
  return roleId == PermissionCatalogue::superAdminRole ? QStringLiteral("Administrateur") : QStringLiteral("Caissier");
}

void RolesController::load() {
  read([] {});
}

void RolesController::read(std::function<void()> then) {
  // The task hands no roles back; they are taken from the cache through `roles()`. `then` runs
  // only after a successful read, and a failed one ends in the banner.
  runInBackground(
      this, [&database = database_] { RoleRepository(database).all(); }, std::move(then),
      [](const BackgroundFailure& failure) { showFailure(failure, QStringLiteral("Reading the roles")); });
}

void RolesController::showFailure(const BackgroundFailure& failure, const QString& what) {
  showError(title, failure.screenText(QStringLiteral("[SETTINGS] %1 failed").arg(what)));
}

bool RolesController::mayChange(const std::optional<QString>& id) const {
  // The super administrator role is refused to everyone, whatever their permissions. A new role
  // has no id, so only the "users" permission decides.
  if (id == PermissionCatalogue::superAdminRole || !auth_.can(QStringLiteral("users"))) {
    showError(title, EmployeeRefused::notAllowed);
    return false;
  }
  return true;
}

void RolesController::save(const std::optional<AppRole>& edited, const QString& name, const QSet<QString>& keys,
                           std::function<void(bool saved)> done,
                           std::function<void(const std::optional<AppRole>& fresh)> stale) {
  if (name.trimmed().isEmpty()) {
    showError(title, nameMissing);
    done(false);
    return;
  }
  if (!mayChange(edited ? std::optional(edited->id) : std::nullopt)) {
    done(false);
    return;
  }
  // The acting user is captured before the task starts, so the change is made in the name of
  // whoever asked for it.
  runInBackground(
      this,
      [&database = database_, actor = auth_.currentUserId(), edited, name, keys] {
        return RoleRepository(database).save(actor, edited, name, keys);
      },
      [this, done](const QString&) {
        // The steps are chained: the roles are read again, then the signed-in user's permissions,
        // which the edited role may have altered, and only then does the caller hear of success.
        read([this, done] { auth_.loadPermissions([done] { done(true); }); });
      },
      [this, done, stale, edited](const BackgroundFailure& failure) {
        const std::optional<EmployeeRefused> refusal = failure.as<EmployeeRefused>();
        // Only these two refusals mean that the form shows an outdated role. A new role has no
        // earlier version, so it cannot be stale.
        const bool changedElsewhere = edited && refusal && (refusal->message() == EmployeeRefused::roleChanged ||
                                                            refusal->message() == EmployeeRefused::roleGone);
        // This callback runs after `showRefusal` has read the roles again, so `roles()` gives the
        // current version. `done(false)` below does not wait for it.
        const bool shown = showRefusal(failure, [this, stale, changedElsewhere, id = edited ? edited->id : QString()] {
          if (!changedElsewhere || !stale) return;
          const std::vector<AppRole> now = roles();
          const auto fresh = std::ranges::find(now, id, &AppRole::id);
          // No value tells the form that the role is no longer in the list; otherwise it receives
          // the version to compare with.
          stale(fresh == now.end() ? std::nullopt : std::optional(*fresh));
        });
        if (!shown) showFailure(failure, QStringLiteral("Saving a role"));
        done(false);
      });
}

void RolesController::remove(const QString& id) {
  if (!mayChange(id)) return;
  runInBackground(
      this,
      [&database = database_, actor = auth_.currentUserId(), id] {
        return RoleRepository(database).deleteRole(actor, id);
      },
      [this](bool removed) {
        if (!removed) {
          showError(title, stillHeld);
          return;
        }
        // The success message waits for the new list, so it does not appear while the deleted role
        // is still displayed.
        read([] { showSuccess(title, deleted); });
      },
      // Only the repository's answer says that an account still holds the role.
      [this](const BackgroundFailure& failure) {
        if (!showRefusal(failure)) showFailure(failure, QStringLiteral("Deleting a role"));
      });
}

StaleForm::Fields RolesController::fieldsOf(const AppRole& role) {
  const QStringList granted = RoleRepository::permissionsOf(role);
  // The name comes first, then one entry for each catalogue permission, held or not. Two versions
  // of a role thus give lists of equal length and order that can be compared entry by entry.
  StaleForm::Fields fields{{QStringLiteral("Nom du rôle"), role.name}};
  for (const PermissionGroup& group : PermissionCatalogue::groups()) {
    for (const Permission& permission : group.permissions) {
      const bool held = granted.contains(permission.key);
      fields.emplace_back(permission.label, held ? QStringLiteral("accordé") : QStringLiteral("non accordé"));
    }
  }
  return fields;
}

bool RolesController::showRefusal(const BackgroundFailure& failure, std::function<void()> then) {
  const std::optional<EmployeeRefused> refusal = failure.as<EmployeeRefused>();
  // False means that nothing was shown, and the caller must report the failure itself.
  if (!refusal) return false;
  showError(title, refusal->message());
  // The refusal may come from what another till changed: the list shows it at once.
  read(std::move(then));
  return true;
}

}  // namespace zivora::app
