// The shop's modules, by group, each with the switch that turns it on or off for every till.
#pragma once

#include <QHash>
#include <QString>

#include "modules/settings/views/settings_card.h"

class QCheckBox;

namespace zivora {

class ShopFeatures;

namespace app {

// A switch moves once the choice is stored; a failed write leaves it where it was.
class BusinessOptionsCard : public SettingsCard {
  Q_OBJECT

 public:
  explicit BusinessOptionsCard(ShopFeatures& features, QWidget* parent = nullptr);

  QCheckBox* moduleSwitch(const QString& key) const { return switches_.value(key); }

 private:
  void render();

  ShopFeatures& features_;
  QHash<QString, QCheckBox*> switches_;
};

}  // namespace app
}  // namespace zivora
