// The till's sign-in state: who is signed in, the rights of their role, the lock-out of failed attempts, sign-in,
// sign-out and password change.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace zivora {

class ApiService;
class BackgroundFailure;
class DatabaseService;
class LocalStore;
struct User;

namespace app {

class LoginThrottle;

// One permanent instance. State changes happen on the UI thread and are announced by `changed`;
// everything that reaches the database or derives a password runs off it. A call's outcome goes
// to its callbacks, which do not run once their receiver is gone (a null receiver takes none).
class AuthController : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;
  using Failed = std::function<void(const QString& failure)>;

  static inline const QString unknownRoleMessage =
      QStringLiteral("Rôle introuvable : aucun droit n\u2019est accordé. Contactez l\u2019administrateur.");
  static inline const QString unreadableRoleMessage =
      QStringLiteral("Droits du rôle illisibles : aucun droit n\u2019est accordé.");
  static inline const QString wrongCurrentPasswordMessage = QStringLiteral("Mot de passe actuel incorrect");
  // A sign-in that failed other than for want of the database (BackgroundFailure::unreachable),
  // followed by what a screen may show of the failure; the client's own words go to the log.
  static inline const QString signInFailedMessage = QStringLiteral("Connexion impossible : ");

  // The lock-out counts against `clock` (the present local time by default) in `throttle`.
  AuthController(ApiService& api, DatabaseService& database, LocalStore& store, Clock clock = {},
                 LoginThrottle* throttle = nullptr, QObject* parent = nullptr);

  // Run once registered: opens the chosen database when none is open, reads the shop's time zone
  // (DatabaseService::shopTimeZone) and, only when the shop's platform link settings exist, loads
  // the link and restores the station's signed-in user. Not waited for.
  void onStart();

  // The texts of the sign-in page's two fields; they outlive the page.
  const QString& code() const { return code_; }
  const QString& password() const { return password_; }
  void setCode(const QString& code) { code_ = code; }
  void setPassword(const QString& password) { password_ = password; }

  bool isConfigured() const { return isConfigured_; }
  bool isLoggedIn() const { return isLoggedIn_; }
  const QString& currentUserId() const { return currentUserId_; }
  const QString& currentUserName() const { return currentUserName_; }
  const QString& currentUserRole() const { return currentUserRole_; }
  const QString& warehouseCode() const { return warehouseCode_; }
  const QString& warehouseName() const { return warehouseName_; }
  bool mustChangePassword() const { return mustChangePassword_; }
  // A sign-in attempt or a password change is running.
  bool isLoading() const { return isLoading_; }
  const QSet<QString>& permissions() const { return permissions_; }
  // The lock-out message of the last attempt.
  const std::optional<QString>& errorMessage() const { return errorMessage_; }
  // Set when the signed-in user's role is unknown or its rights could not be read: the user then
  // holds no right (an administrator keeps every right).
  const std::optional<QString>& rightsError() const { return rightsError_; }

  bool isSuperAdmin() const;
  bool can(const QString& key) const;

  // One attempt with the code as passed: `done` gets whether the user is now signed in. A locked
  // code is refused without looking at the password, and once the password is verified the lock
  // is asked again: a lock that started meanwhile refuses the attempt and stays. One attempt runs
  // at a time: one asked for while another (or a password change) runs is dropped, and neither
  // callback runs for it. A failure (the database out of reach) counts as no wrong password:
  // it is logged, and `failed` gets a short French message for the page. A sign-in reads the
  // shop's time zone afresh (DatabaseService::readShopTimeZone).
  void login(const QString& code, const QString& password, QObject* receiver, std::function<void(bool)> done,
             Failed failed = {});
  // Forgets the user and their rights on this till, in memory and in the station's settings.
  void logout();
  // Refills the rights of the current role; `done` runs once they are in place.
  void loadPermissions(std::function<void()> done = {});
  // Stores the new password for the signed-in user and lifts the obligation to change it. With
  // `currentPassword` the stored password must match it, else `done` gets the refusal and nothing
  // is written. Nothing happens while nobody is signed in.
  void changePassword(const QString& newPassword, const std::optional<QString>& currentPassword, QObject* receiver,
                      std::function<void(const std::optional<QString>& refusal)> done, Failed failed = {});

 signals:
  void changed();

 private:
  QDateTime now() const;
  // The verified user signs in: the stored form of the password upgraded when old, the station's
  // settings written, then the state and the rights of the role.
  void signIn(const User& user, const QString& code, const QString& password, std::function<void(bool)> reply,
              Failed fail);
  // Logged; the page is told in French, the database's absence apart from any other failure.
  void failSignIn(const BackgroundFailure& failure, const Failed& fail);
  void checkConfig();
  void checkLogin();
  void grant(const QStringList& keys);
  void withhold(const QString& reason);

  ApiService& api_;
  DatabaseService& database_;
  LocalStore& store_;
  Clock clock_;
  LoginThrottle& throttle_;
  QString code_;
  QString password_;
  bool isConfigured_ = false;
  bool isLoggedIn_ = false;
  QString currentUserId_;
  QString currentUserName_;
  QString currentUserRole_;
  QString warehouseCode_;
  QString warehouseName_;
  bool mustChangePassword_ = false;
  bool isLoading_ = false;
  QSet<QString> permissions_;
  std::optional<QString> errorMessage_;
  std::optional<QString> rightsError_;
};

}  // namespace app
}  // namespace zivora
