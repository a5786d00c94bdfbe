/*
 * Answers the shell's questions by passing each one on to the sign-in controller or the shop
 * modules. It keeps no copy of their state, so there is nothing here to refresh; their change
 * signals are forwarded as the session's own.
 */
#include "app/shell/signed_in_session.h"

#include "core/services/shop_features.h"
#include "modules/auth/controllers/auth_controller.h"

namespace zivora::app {

SignedInSession::SignedInSession(AuthController& auth, ShopFeatures& features, QObject* parent)
    : ShellSession(parent), auth_(auth), features_(features) {
  connect(&auth_, &AuthController::changed, this, &ShellSession::userChanged);
  connect(&features_, &ShopFeatures::enabledChanged, this, &ShellSession::modulesChanged);
}

QString SignedInSession::userName() const { return auth_.currentUserName(); }

QString SignedInSession::userRole() const { return auth_.currentUserRole(); }

bool SignedInSession::can(const QString& permission) const { return auth_.can(permission); }

bool SignedInSession::showsScreen(const QString& navigationKey) const { return features_.showsScreen(navigationKey); }

bool SignedInSession::hasModule(const QString& module) const { return features_.has(module); }

// The result arrives later as modulesChanged, through the connection to enabledChanged made in the
// constructor.
void SignedInSession::loadModules() { features_.load(); }

void SignedInSession::logout() { auth_.logout(); }

}  // namespace zivora::app
