// The signed-in user as the debt screens need them: who records a payment, and whether they manage debts.
#pragma once

#include <QString>
#include <functional>

#include "modules/auth/controllers/auth_controller.h"

namespace zivora::app {

struct DebtUser {
  QString id;
  QString name;
  // Holds "debts.manage": may delete a debt, change its amount, change or delete a payment.
  bool canManage = false;

  // The user signed in at each call.
  static std::function<DebtUser()> signedIn(const AuthController& auth) {
    return [&auth] {
      return DebtUser{auth.currentUserId(), auth.currentUserName(), auth.can(QStringLiteral("debts.manage"))};
    };
  }
};

}  // namespace zivora::app
