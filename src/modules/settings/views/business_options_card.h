// The shop's modules, by group, each with the switch that turns it on or off for every till.
#pragma once

#include <QHash>
#include <QString>
#include <utility>
#include <vector>

#include "modules/settings/views/settings_card.h"

class QCheckBox;
class QGridLayout;

namespace zivora {

class ShopFeatures;

namespace app {

class ModuleTile;

// A switch moves once the choice is stored; a failed write leaves it where it was.
class BusinessOptionsCard : public SettingsCard {
  Q_OBJECT

 public:
  explicit BusinessOptionsCard(ShopFeatures& features, QWidget* parent = nullptr);

  QCheckBox* moduleSwitch(const QString& key) const;
  // Tiles side by side in two columns when the card's content is wider than 700 px, else one.
  static int columnsFor(int contentWidth);
  int columns() const { return columns_; }

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();
  void layOut(int columns);

  ShopFeatures& features_;
  QHash<QString, ModuleTile*> tiles_;
  // Each group's grid and its tiles in list order.
  std::vector<std::pair<QGridLayout*, std::vector<QFrame*>>> groups_;
  int columns_ = 0;
};

}  // namespace app
}  // namespace zivora
