// State and actions of the password-change dialog: the checks of the new password, the change, and the sign-out after
// it.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace zivora::app {

class AuthController;

// Forced after a sign-in whose account must change its password; otherwise (opened from the main
// shell) the current password is asked for and checked, so that nobody takes over an account left
// signed in.
class PasswordChangeController : public QObject {
  Q_OBJECT

 public:
  PasswordChangeController(AuthController& auth, bool force, QObject* parent = nullptr);

  // The refusal's message: too short (checked first), then different from the confirmation.
  static std::optional<QString> check(const QString& newPassword, const QString& confirmation);

  bool force() const { return force_; }
  bool busy() const;

  // Passwords are taken as typed; `currentPassword` is read only when not forced. Ignored while
  // busy.
  void submit(const QString& currentPassword, const QString& newPassword, const QString& confirmation);

 signals:
  void changed();
  void refused(const QString& title, const QString& message);
  // The password is changed and the user signed out on this till.
  void finished();

 private:
  AuthController& auth_;
  const bool force_;
};

}  // namespace zivora::app
