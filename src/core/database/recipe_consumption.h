// Raw materials consumed by a sale, following the recipes of the products sold.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace zivora {

class AppDatabase;

class RecipeConsumption {
 public:
  struct Item {
    std::optional<QString> productId;
    std::optional<QString> variantId;
    qint64 quantity = 0;
  };

  // Does nothing while no recipe exists. For each item above 0 takes the recipe of the variant,
  // else of the product, else of the product's parent, and for each recipe line records a
  // "sale" movement of minus the line's quantity times the item's, with the sale's id, lowering
  // the material's stock by as much. Failures reach the caller.
  static void consumeForSale(const AppDatabase& database, const QString& saleId, const std::vector<Item>& items);
};

}  // namespace zivora
