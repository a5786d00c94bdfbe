// The shell's session over the till's sign-in state and the shop's modules.
#pragma once

#include "app/shell/shell_session.h"

namespace zivora {

class ShopFeatures;

namespace app {

class AuthController;

class SignedInSession : public ShellSession {
  Q_OBJECT

 public:
  // Both must outlive the session.
  SignedInSession(AuthController& auth, ShopFeatures& features, QObject* parent = nullptr);

  QString userName() const override;
  QString userRole() const override;
  bool can(const QString& permission) const override;
  bool showsScreen(const QString& navigationKey) const override;
  bool hasModule(const QString& module) const override;
  void loadModules() override;
  void logout() override;

 private:
  AuthController& auth_;
  ShopFeatures& features_;
};

}  // namespace app
}  // namespace zivora
