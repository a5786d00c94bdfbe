// What a successful account login gives: the new token, the company's code and name, and the account.
#pragma once

#include <QString>

#include "platform_client/models/profile.h"

namespace zivora {

struct LoginResult {
  QString token;
  QString warehouseCode;
  QString warehouseName;
  Profile profile;
};

}  // namespace zivora
