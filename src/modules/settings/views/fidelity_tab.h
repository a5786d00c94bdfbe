// The loyalty tab of the settings page: the programme's switch, its tiers and the value of a point.
#pragma once

#include "modules/settings/views/settings_tab.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace zivora {

class SyncedTextField;
class ToggleSwitch;

namespace app {

class LoyaltyProgramme;
class SettingsCard;

// Every change is stored at once; a store that fails is reported.
class FidelityTab : public SettingsTab {
  Q_OBJECT

 public:
  explicit FidelityTab(LoyaltyProgramme& loyalty, QWidget* parent = nullptr);

 private:
  void addTier();
  void store();
  void render();

  LoyaltyProgramme& loyalty_;
  ToggleSwitch* enabled_;
  SettingsCard* tiersCard_;
  QWidget* tierRows_;
  QLineEdit* min_;
  QLineEdit* max_;
  QLineEdit* points_;
  SettingsCard* conversionCard_;
  QComboBox* type_;
  QLabel* perPointLabel_;
  SyncedTextField* perPoint_;
  QLabel* info_;
};

}  // namespace app
}  // namespace zivora
