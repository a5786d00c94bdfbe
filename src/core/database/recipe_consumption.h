// Raw materials consumed by a sale, following the recipes of the products sold.
#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "core/database/schema/tables/product_recipes_table.h"

namespace zivora {

class AppDatabase;

class RecipeConsumption {
 public:
  struct Item {
    std::optional<QString> productId;
    std::optional<QString> variantId;
    qint64 quantity = 0;
  };

  // Every recipe line, by product id, each product's lines in stored order.
  static QHash<QString, std::vector<ProductRecipe>> allRecipes(const AppDatabase& database);

  // Reads the recipe table once and does nothing while it is empty. For each item above 0 takes
  // the recipe of the variant, else of the product, else of the product's parent (each parent
  // read once per call), and for each recipe line moves the material by minus the line's
  // quantity times the item's, reason "sale", with the sale's id. Runs in the caller's
  // transaction; failures reach the caller.
  static void consumeForSale(const AppDatabase& database, const QString& saleId, const std::vector<Item>& items);
};

}  // namespace zivora
