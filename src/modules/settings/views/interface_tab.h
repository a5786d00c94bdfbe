// The interface tab of the settings page: the shop's modules, this station's cards, the counter-sale behaviour and the
// look of the till's product cards.
#pragma once

#include "modules/settings/views/settings_page.h"
#include "modules/settings/views/settings_tab.h"

class QButtonGroup;
class QLabel;
class QSlider;

namespace zivora {
class ToggleSwitch;
}  // namespace zivora

namespace zivora::app {

class PosCardPreview;

// The modules and the cash session rule concern how the shop works: they are shown only to a
// user who holds "settings".
class InterfaceTab : public SettingsTab {
  Q_OBJECT

 public:
  InterfaceTab(const SettingsPage::Services& services, bool canSettings, QWidget* parent = nullptr);

 private:
  void addCounterSaleCard();
  void addDisplayCard();
  void render();

  SettingsController& settings_;
  ToggleSwitch* accumulate_ = nullptr;
  ToggleSwitch* decimal_ = nullptr;
  QButtonGroup* pictureStyle_ = nullptr;
  QLabel* sizeLabel_ = nullptr;
  QSlider* size_ = nullptr;
  PosCardPreview* preview_ = nullptr;
};

}  // namespace zivora::app
