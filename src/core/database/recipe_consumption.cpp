/*
 * Turns the items of a sale into movements of raw materials. The recipes are loaded into one hash,
 * a finder resolves each item to a recipe in it, and each line of that recipe becomes one
 * movement. The finder borrows the hash and lives for a single call, and its cache of parents with
 * it.
 */
#include "core/database/recipe_consumption.h"

#include "core/database/material_stock.h"
#include "core/database/table_statements.h"

namespace zivora {

namespace {

using Recipes = QHash<QString, std::vector<ProductRecipe>>;

class RecipeFinder {
 public:
  RecipeFinder(const AppDatabase& database, const Recipes& recipes) : database_(database), recipes_(recipes) {}

  // The pointer leads into the borrowed hash, so it holds only while that hash is unchanged and
  // alive. Null means that the item consumes nothing.
  const std::vector<ProductRecipe>* recipeFor(const RecipeConsumption::Item& item) {
    if (item.variantId) {
      if (const auto found = recipes_.constFind(*item.variantId); found != recipes_.cend()) return &*found;
    }
    if (!item.productId) return nullptr;
    if (const auto found = recipes_.constFind(*item.productId); found != recipes_.cend()) return &*found;
    // The search stops one level up: a parent's own parent is not tried.
    const std::optional<QString> parent = parentOf(*item.productId);
    if (!parent) return nullptr;
    const auto found = recipes_.constFind(*parent);
    return found == recipes_.cend() ? nullptr : &*found;
  }

 private:
  std::optional<QString> parentOf(const QString& productId) {
    if (const auto known = parents_.constFind(productId); known != parents_.cend()) return *known;
    // Stays empty for an unknown product as for a NULL parent; that answer is cached too, so the
    // query is not repeated.
    std::optional<QString> parent;
    const SqlValue params[] = {productId};
    database_.executor().run(QStringLiteral("SELECT parent_id FROM products WHERE id = ?"), params,
                             [&](const ResultRow& row) {
                               if (!row.isNull(0)) parent = row.text(0);
                             });
    parents_.insert(productId, parent);
    return parent;
  }

  const AppDatabase& database_;
  const Recipes& recipes_;
  QHash<QString, std::optional<QString>> parents_;
};

}  // namespace

Recipes RecipeConsumption::allRecipes(const AppDatabase& database) {
  Recipes recipes;
  // No ORDER BY: the lines come in the order the engine stores them.
  for (ProductRecipe& line : sql::select(database, database.productRecipes())) {
    recipes[line.productId].push_back(std::move(line));
  }
  return recipes;
}

void RecipeConsumption::consumeForSale(const AppDatabase& database, const QString& saleId,
                                       const std::vector<Item>& items) {
  const Recipes recipes = allRecipes(database);
  if (recipes.isEmpty()) return;
  RecipeFinder finder(database, recipes);
  for (const Item& item : items) {
    // A negative count would turn the movement below into an addition to the stock.
    if (item.quantity <= 0) continue;
    const std::vector<ProductRecipe>* recipe = finder.recipeFor(item);
    if (!recipe) continue;
    for (const ProductRecipe& line : *recipe) {
      // A line of 0.25 for an item of 4 moves the material by -1.
      MaterialStock::move(database, {.materialId = line.materialId,
                                     .reason = QStringLiteral("sale"),
                                     .quantity = -(line.quantity * double(item.quantity)),
                                     .saleId = saleId});
    }
  }
}

}  // namespace zivora
