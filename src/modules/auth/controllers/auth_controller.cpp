#include "modules/auth/controllers/auth_controller.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>

#include "core/database/database_service.h"
#include "core/database/db_config.h"
#include "core/database/schema/tables/users_table.h"
#include "core/security/password_hasher.h"
#include "core/security/permission_catalogue.h"
#include "core/sync/api_service.h"
#include "core/utils/background_failure.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "core/utils/state_error.h"
#include "modules/auth/controllers/login_throttle.h"
#include "modules/auth/repositories/role_repository.h"

namespace zivora::app {

namespace {

const QString userIdKey = QStringLiteral("current_user_id");
const QString userNameKey = QStringLiteral("current_user_name");
const QString userRoleKey = QStringLiteral("current_user_role");
const QString employeeCodeKey = QStringLiteral("employee_code");

// The callback, run only while its receiver lives.
template <typename... Args>
std::function<void(Args...)> guarded(QObject* receiver, std::function<void(Args...)> callback) {
  return [receiver = QPointer<QObject>(receiver), callback = std::move(callback)](Args... args) {
    if (receiver && callback) callback(args...);
  };
}

std::optional<User> userById(const DatabaseService& database, const QString& id) {
  const std::vector<User> users = database.getAllUsers();
  const auto found = std::ranges::find_if(users, [&](const User& user) { return user.id == id; });
  return found == users.end() ? std::nullopt : std::optional<User>(*found);
}

std::shared_ptr<AppDatabase> openDatabase(const DatabaseService& database) {
  try {
    return database.db();
  } catch (const StateError&) {
    return nullptr;
  }
}

// At start the router opens the database anew while the start-up steps below may be reading it:
// a read that meets the reopening, or whose connection the reopening closed under it, waits for
// the new database and is made once more. Any other failure stands.
template <typename Read>
auto afterReopening(DatabaseService& database, const Read& read) {
  const std::shared_ptr<AppDatabase> before = openDatabase(database);
  try {
    return read();
  } catch (const std::exception&) {
    database.ensureDbReady();
    if (openDatabase(database) == before) throw;
    return read();
  }
}

QString lockMessage(qint64 seconds) { return QStringLiteral("Trop de tentatives. Réessayez dans %1 s.").arg(seconds); }

QString setting(const DatabaseService& database, const QString& key) {
  return database.getSetting(key).value_or(QString());
}

// What the start-up check found.
struct LinkCheck {
  std::optional<QString> openingError;
  bool configured = false;
};

// The station's stored user, with the values the restored state takes when the account is usable.
struct StoredUser {
  QString storedId;
  bool usable = false;
  QString name;
  QString role;
  QString warehouseCode;
  QString warehouseName;
};

}  // namespace

AuthController::AuthController(ApiService& api, DatabaseService& database, LocalStore& store, Clock clock,
                               LoginThrottle* throttle, QObject* parent)
    : QObject(parent),
      api_(api),
      database_(database),
      store_(store),
      clock_(std::move(clock)),
      throttle_(throttle ? *throttle : LoginThrottle::shared()) {}

QDateTime AuthController::now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

void AuthController::onStart() { checkConfig(); }

void AuthController::checkConfig() {
  if (!database_.isReady() && !DbConfig::isChosen(store_)) return;
  // The first read of the start: what the start reads of the shop's settings (this link, the
  // stored user's shop, the shop's details, the loyalty programme, the modules, the stock
  // threshold) it reads with it, in one query.
  database_.readSettingsAhead();
  runInBackground(
      this,
      [&database = database_, &api = api_] {
        LinkCheck check;
        // The router opens the database at start too: whichever comes second uses it as it is.
        if (!database.isReady()) check.openingError = database.initDb();
        if (check.openingError) return check;
        // A stored empty text counts as set. The platform link takes what was read here: one trip for both.
        check.configured = afterReopening(database, [&] {
          const QStringList keys = ApiService::configKeys();
          const QHash<QString, QString> link = database.getSettings(keys);
          const bool configured = std::ranges::all_of(keys, [&](const QString& key) { return link.contains(key); });
          if (configured) api.useConfig(link);
          return configured;
        });
        // The shop's time zone, which this till's tickets count in, comes with what the start reads ahead; when it
        // cannot be read now, the first sale reads it.
        try {
          database.shopTimeZone();
        } catch (const std::exception& error) {
          qWarning().noquote() << "[AUTH] The shop's time zone not read: " + clippedText(QString::fromUtf8(error.what()));
        }
        return check;
      },
      [this](const LinkCheck& check) {
        if (check.openingError) {
          qWarning().noquote() << "[AUTH] Auto-init DB failed: " + clippedText(*check.openingError);
          return;
        }
        isConfigured_ = check.configured;
        emit changed();
        if (isConfigured_) checkLogin();
      },
      [](const QString& failure) { qWarning().noquote() << "[AUTH] Start-up check failed: " + clippedText(failure); });
}

void AuthController::checkLogin() {
  runInBackground(
      this,
      [&database = database_] {
        return afterReopening(database, [&] {
          StoredUser stored;
          stored.storedId = setting(database, userIdKey);
          const std::optional<User> user =
              stored.storedId.isEmpty() ? std::nullopt : userById(database, stored.storedId);
          if (!user || !user->isActive) return stored;
          // A role changed on another till takes effect here.
          database.setSetting(userRoleKey, user->role);
          stored.usable = true;
          const QHash<QString, QString> values = database.getSettings(
              {userNameKey, userRoleKey, QStringLiteral("warehouse_code"), QStringLiteral("warehouse_name")});
          stored.name = values.value(userNameKey);
          stored.role = values.value(userRoleKey);
          stored.warehouseCode = values.value(QStringLiteral("warehouse_code"));
          stored.warehouseName = values.value(QStringLiteral("warehouse_name"));
          return stored;
        });
      },
      [this](const StoredUser& stored) {
        if (!stored.usable) {
          if (!stored.storedId.isEmpty()) logout();
          isLoggedIn_ = false;
          emit changed();
          return;
        }
        isLoggedIn_ = true;
        currentUserId_ = stored.storedId;
        currentUserName_ = stored.name;
        currentUserRole_ = stored.role;
        warehouseCode_ = stored.warehouseCode;
        warehouseName_ = stored.warehouseName;
        emit changed();
        loadPermissions();
      },
      [](const QString& failure) {
        qWarning().noquote() << "[AUTH] Stored user not restored: " + clippedText(failure);
      });
}

bool AuthController::isSuperAdmin() const { return currentUserRole_ == PermissionCatalogue::superAdminRole; }

bool AuthController::can(const QString& key) const { return isSuperAdmin() || permissions_.contains(key); }

void AuthController::login(const QString& code, const QString& password, QObject* receiver,
                           std::function<void(bool)> done, Failed failed) {
  // Enter pressed again while an attempt runs would otherwise start another one beside it.
  if (isLoading_) return;
  const auto reply = guarded(receiver, std::move(done));
  const auto fail = guarded(receiver, std::move(failed));
  isLoading_ = true;
  errorMessage_.reset();
  emit changed();

  const QString key = LoginThrottle::keyOf(code);
  const auto refuseLocked = [this, key, reply] {
    const std::optional<qint64> left = throttle_.secondsLeft(key, now());
    if (!left) return false;
    errorMessage_ = lockMessage(*left);
    isLoading_ = false;
    emit changed();
    reply(false);
    return true;
  };
  if (refuseLocked()) return;

  runInBackground(
      this,
      [&database = database_, code, password]() -> std::optional<User> {
        std::optional<User> user = database.getUserByLoginCode(code);
        if (!user || !user->isActive || !PasswordHasher::verify(password, user->passwordHash)) return std::nullopt;
        return user;
      },
      [this, key, code, password, reply, fail, refuseLocked](const std::optional<User>& user) {
        if (!user) {
          if (const std::optional<qint64> lock = throttle_.recordFailure(key, now())) {
            errorMessage_ = lockMessage(*lock);
          }
          isLoading_ = false;
          emit changed();
          reply(false);
          return;
        }
        // Failures of the same code elsewhere in the program may have locked it meanwhile.
        if (refuseLocked()) return;
        throttle_.recordSuccess(key);
        signIn(*user, code, password, reply, fail);
      },
      [this, fail](const BackgroundFailure& failure) { failSignIn(failure, fail); });
}

void AuthController::signIn(const User& user, const QString& code, const QString& password,
                            std::function<void(bool)> reply, Failed fail) {
  runInBackground(
      this,
      [&database = database_, user, code, password] {
        if (PasswordHasher::needsRehash(user.passwordHash)) {
          UsersCompanion upgrade;
          upgrade.passwordHash = PasswordHasher::hash(password);
          database.updateUser(user.id, upgrade);
        }
        database.setSetting(userIdKey, user.id);
        database.setSetting(userNameKey, user.name);
        database.setSetting(userRoleKey, user.role);
        database.setSetting(employeeCodeKey, code);
        // A change of the shop's time zone made on another till reaches this one at its next sign-in, if not before.
        database.readShopTimeZone();
      },
      [this, user, reply] {
        currentUserId_ = user.id;
        currentUserName_ = user.name;
        currentUserRole_ = user.role;
        mustChangePassword_ = user.mustChangePassword;
        emit changed();
        loadPermissions([this, reply] {
          isLoggedIn_ = true;
          isLoading_ = false;
          emit changed();
          reply(true);
        });
      },
      [this, fail](const BackgroundFailure& failure) { failSignIn(failure, fail); });
}

void AuthController::failSignIn(const BackgroundFailure& failure, const Failed& fail) {
  const QString text = clippedText(failure.text());
  qWarning().noquote() << "[AUTH] Sign-in failed: " + text;
  isLoading_ = false;
  emit changed();
  fail(failure.outOfReach() ? BackgroundFailure::unreachable : signInFailedMessage + failure.message());
}

void AuthController::logout() {
  try {
    for (const QString& key : {userIdKey, userNameKey, userRoleKey, employeeCodeKey}) {
      database_.setSetting(key, QString());
    }
  } catch (const std::exception& failure) {
    // The till forgets the user all the same; only the station's record of it stays behind.
    qWarning().noquote() << "[AUTH] Sign-out not stored: " + clippedText(QString::fromUtf8(failure.what()));
  }
  isLoggedIn_ = false;
  currentUserId_.clear();
  currentUserName_.clear();
  currentUserRole_.clear();
  warehouseCode_.clear();
  warehouseName_.clear();
  mustChangePassword_ = false;
  // Rights fail closed: nobody signed in holds any.
  permissions_.clear();
  rightsError_.reset();
  emit changed();
}

void AuthController::grant(const QStringList& keys) {
  permissions_ = QSet<QString>(keys.cbegin(), keys.cend());
  rightsError_.reset();
}

void AuthController::withhold(const QString& reason) {
  permissions_.clear();
  rightsError_ = reason;
}

void AuthController::loadPermissions(std::function<void()> done) {
  const QString role = currentUserRole_;
  const auto finish = [this, role, done = std::move(done)](const std::function<void()>& apply) {
    // Rights read for a role that is no longer the current one are dropped.
    if (role == currentUserRole_) {
      apply();
      emit changed();
    }
    if (done) done();
  };
  if (role.isEmpty()) {
    finish([this] {
      permissions_.clear();
      rightsError_.reset();
    });
    return;
  }
  runInBackground(
      this, [&database = database_, role] { return RoleRepository(database).permissionsForRole(role); },
      [this, role, finish](const std::optional<QStringList>& keys) {
        finish([this, role, keys] {
          if (keys) {
            grant(*keys);
          } else {
            qWarning().noquote() << "[AUTH] Unknown role " + role + ": no right granted";
            withhold(unknownRoleMessage);
          }
        });
      },
      [this, role, finish](const QString& failure) {
        qWarning().noquote() << "[AUTH] Rights of role " + role + " not read: " + clippedText(failure);
        finish([this, role] {
          if (role == PermissionCatalogue::superAdminRole) {
            grant(PermissionCatalogue::allKeys());
          } else {
            withhold(unreadableRoleMessage);
          }
        });
      });
}

void AuthController::changePassword(const QString& newPassword, const std::optional<QString>& currentPassword,
                                    QObject* receiver, std::function<void(const std::optional<QString>&)> done,
                                    Failed failed) {
  if (currentUserId_.isEmpty()) return;
  const auto reply = guarded(receiver, std::move(done));
  const auto fail = guarded(receiver, std::move(failed));
  isLoading_ = true;
  emit changed();
  runInBackground(
      this,
      [&database = database_, userId = currentUserId_, newPassword, currentPassword] {
        if (currentPassword) {
          const std::optional<User> user = userById(database, userId);
          if (!user || !PasswordHasher::verify(*currentPassword, user->passwordHash)) return false;
        }
        UsersCompanion changes;
        changes.passwordHash = PasswordHasher::hash(newPassword);
        changes.mustChangePassword = false;
        database.updateUser(userId, changes);
        return true;
      },
      [this, reply](bool written) {
        isLoading_ = false;
        if (written) mustChangePassword_ = false;
        emit changed();
        reply(written ? std::nullopt : std::optional<QString>(wrongCurrentPasswordMessage));
      },
      [this, fail](const QString& failure) {
        isLoading_ = false;
        emit changed();
        fail(failure);
      });
}

}  // namespace zivora::app
