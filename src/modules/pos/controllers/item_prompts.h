// The questions the till asks the cashier while a product is being added: which variant, and how to make a combo menu or a dish.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/schema/tables/product_extras_table.h"
#include "core/database/schema/tables/products_table.h"
#include "modules/pos/controllers/item_customization.h"

namespace zivora::app {

// Implemented by the till's screens, which hand it to the controller; without it a product that
// needs an answer is not added. Each question returns at once and answers later, on the UI thread.
class ItemPrompts {
 public:
  virtual ~ItemPrompts() = default;

  // The variant chosen among those of the product; none when the question was closed.
  virtual void chooseVariant(const Product& product, const std::vector<Product>& variants,
                             std::function<void(std::optional<Product>)> answer) = 0;
  // The steps of a combo menu: the customisation made, ItemCustomization::dismissed() when the
  // question was closed, or none when the menu has no step to ask.
  virtual void pickCombo(const Product& product, std::function<void(std::optional<ItemCustomization>)> answer) = 0;
  // Extras to add and ingredients to remove: the customisation made, or
  // ItemCustomization::dismissed() when the question was closed.
  virtual void pickExtras(const Product& product, const std::vector<ProductExtra>& extras,
                          const QStringList& ingredients, std::function<void(ItemCustomization)> answer) = 0;
};

}  // namespace zivora::app
