/*
 * Binds the ProductRecipes column list to the SQL table "product_recipes".
 */
#include "core/database/schema/tables/product_recipes_table.h"

namespace zivora {
ZV_DEFINE_TABLE(ProductRecipes, ProductRecipe, "product_recipes", ZV_PRODUCT_RECIPES_COLUMNS)
}  // namespace zivora
