#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The top level of the shop's own classification of articles.
#define ZV_SHOP_CATEGORIES_COLUMNS(C)                             \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                   \
  C(name, "name", Text, NotNull, dflt::none(), REQ)               \
  C(sortOrder, "sort_order", Int, NotNull, dflt::integer(0), OPT)

ZV_DECLARE_TABLE(ShopCategories, ShopCategory, ZV_SHOP_CATEGORIES_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
