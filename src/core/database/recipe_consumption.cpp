#include "core/database/recipe_consumption.h"

#include <QUuid>

#include "core/database/table_statements.h"

namespace zivora {

namespace {

std::vector<ProductRecipe> recipeOf(const AppDatabase& database, const QString& productId) {
  return sql::select(database, database.productRecipes(), QStringLiteral("WHERE product_id = ?"), {productId});
}

std::vector<ProductRecipe> recipeFor(const AppDatabase& database, const RecipeConsumption::Item& item) {
  if (item.variantId) {
    if (auto recipe = recipeOf(database, *item.variantId); !recipe.empty()) return recipe;
  }
  if (!item.productId) return {};
  if (auto recipe = recipeOf(database, *item.productId); !recipe.empty()) return recipe;
  const auto product = sql::selectOne(database, database.products(), QStringLiteral("WHERE id = ?"), {*item.productId});
  if (!product || !product->parentId) return {};
  return recipeOf(database, *product->parentId);
}

bool anyRecipe(const AppDatabase& database) {
  bool found = false;
  database.executor().run(QStringLiteral("SELECT 1 FROM product_recipes LIMIT 1"), {},
                          [&](const ResultRow&) { found = true; });
  return found;
}

}  // namespace

void RecipeConsumption::consumeForSale(const AppDatabase& database, const QString& saleId,
                                       const std::vector<Item>& items) {
  if (!anyRecipe(database)) return;
  const QDateTime now = QDateTime::currentDateTime();
  for (const Item& item : items) {
    if (item.quantity <= 0) continue;
    for (const ProductRecipe& line : recipeFor(database, item)) {
      const double used = line.quantity * double(item.quantity);
      sql::insert(database, database.materialMovements(),
                  MaterialMovementsCompanion::insert({.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                      .materialId = line.materialId,
                                                      .saleId = saleId,
                                                      .quantity = -used,
                                                      .reason = QStringLiteral("sale"),
                                                      .createdAt = now}));
      database.executor().execute(QStringLiteral("UPDATE raw_materials SET stock = stock - ? WHERE id = ?"),
                                  {used, line.materialId});
    }
  }
}

}  // namespace zivora
