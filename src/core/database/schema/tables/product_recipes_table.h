#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Recipe lines: how much of one raw material one unit of a product or variant consumes.
#define ZV_PRODUCT_RECIPES_COLUMNS(C)                            \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                  \
  C(productId, "product_id", Text, NotNull, dflt::none(), REQ)   \
  C(materialId, "material_id", Text, NotNull, dflt::none(), REQ) \
  C(quantity, "quantity", Real, NotNull, dflt::none(), REQ)

ZV_DECLARE_TABLE(ProductRecipes, ProductRecipe, ZV_PRODUCT_RECIPES_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
