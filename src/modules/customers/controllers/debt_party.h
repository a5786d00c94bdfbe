// The customer or supplier a new debt is written for, as the new-debt dialog finds or creates them.
#pragma once

#include <QString>

namespace zivora::app {

struct DebtParty {
  QString id;
  QString name;
  QString phone;
};

}  // namespace zivora::app
