// Whether the on-screen keyboard opens by itself on this till.
#pragma once

#include "modules/settings/views/settings_card.h"

namespace zivora {

class LocalStore;

namespace app {

class TouchKeyboardCard : public SettingsCard {
  Q_OBJECT

 public:
  explicit TouchKeyboardCard(LocalStore& store, QWidget* parent = nullptr);
};

}  // namespace app
}  // namespace zivora
