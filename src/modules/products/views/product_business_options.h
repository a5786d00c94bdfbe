// The card of the product settings that only some shops use: extras and removable ingredients with the restaurant
// module, the menu's steps with the combos module.
#pragma once

#include <QWidget>

#include "core/database/schema/tables/products_table.h"

namespace zivora {
class ShopFeatures;
}

namespace zivora::app {

class OptionCard;
class ProductOptions;

// Rebuilt when the product is read again and when the shop's modules change; absent while the
// product is unread or no module it serves is on. Everything is written at once.
class ProductBusinessOptions : public QWidget {
  Q_OBJECT

 public:
  ProductBusinessOptions(ProductOptions& options, ShopFeatures& features, QWidget* parent = nullptr);

 private:
  void render();
  void addRestaurantPart(const Product& product);
  void addCombosPart();
  void openComboEditor();

  ProductOptions& options_;
  ShopFeatures& features_;
  OptionCard* card_ = nullptr;
};

}  // namespace zivora::app
