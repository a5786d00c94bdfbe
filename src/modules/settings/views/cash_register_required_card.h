// Whether this till sells only with an open cash session, and the till's station name.
#pragma once

#include "modules/settings/views/settings_card.h"

namespace zivora {

class LocalStore;

namespace app {

class CashRegisterService;

// The name is stored when its editing ends, not at each key.
class CashRegisterRequiredCard : public SettingsCard {
  Q_OBJECT

 public:
  CashRegisterRequiredCard(CashRegisterService& cashRegister, LocalStore& store, QWidget* parent = nullptr);
};

}  // namespace app
}  // namespace zivora
