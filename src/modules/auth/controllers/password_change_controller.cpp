/*
 * Checks a new password, passes it to AuthController and turns the answer into signals for the
 * dialog. The busy state is AuthController's own, so a running sign-in also blocks a submission. A
 * successful change ends in a sign-out, while a refusal or failure leaves the user signed in.
 */
#include "modules/auth/controllers/password_change_controller.h"

#include <QDebug>

#include "core/utils/clipped_text.h"
#include "modules/auth/controllers/auth_controller.h"

namespace zivora::app {

namespace {

constexpr int shortestPassword = 6;
const QString errorTitle = QStringLiteral("Erreur");

}  // namespace

PasswordChangeController::PasswordChangeController(AuthController& auth, bool force, QObject* parent)
    : QObject(parent), auth_(auth), force_(force) {
  // busy() reads AuthController's state, so its signal is passed on for the dialog to follow.
  connect(&auth_, &AuthController::changed, this, &PasswordChangeController::changed);
}

std::optional<QString> PasswordChangeController::check(const QString& newPassword, const QString& confirmation) {
  if (newPassword.size() < shortestPassword) {
    return QStringLiteral("Le mot de passe doit contenir au moins 6 caracteres");
  }
  if (newPassword != confirmation) return QStringLiteral("Les mots de passe ne correspondent pas");
  return std::nullopt;
}

bool PasswordChangeController::busy() const { return auth_.isLoading(); }

void PasswordChangeController::submit(const QString& currentPassword, const QString& newPassword,
                                      const QString& confirmation) {
  if (busy()) return;
  if (const std::optional<QString> refusal = check(newPassword, confirmation)) {
    emit refused(errorTitle, *refusal);
    return;
  }
  // A forced change passes no current password, which makes AuthController skip the comparison
  // with the stored one.
  auth_.changePassword(
      newPassword, force_ ? std::nullopt : std::optional<QString>(currentPassword), this,
      [this](const std::optional<QString>& refusal) {
        if (refusal) {
          emit refused(errorTitle, *refusal);
          return;
        }
        // Sign-out comes before finished(), so whoever handles that signal already finds nobody
        // signed in.
        auth_.logout();
        emit finished();
      },
      [this](const QString& failure) {
        qWarning().noquote() << "[AUTH] Password not changed: " + clippedText(failure);
        emit refused(errorTitle, failure);
      });
}

}  // namespace zivora::app
