// Who works the till when a cash operation is made: the signed-in user's id, name and role.
#pragma once

#include <QString>

namespace zivora::app {

struct Cashier {
  QString id;
  QString name;
  QString role;
};

}  // namespace zivora::app
