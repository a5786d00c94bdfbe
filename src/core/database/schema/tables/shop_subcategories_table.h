/*
 * Keeps the columns of shop_subcategories in one macro, which applies its argument C to each of
 * them, so that the declaration here and the definition in the .cpp are built from a single list.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The second level of the shop's classification: subcategories within a category.
#define ZV_SHOP_SUBCATEGORIES_COLUMNS(C)                                   \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                            \
  C(categoryId, "category_id", Text, NotNull, dflt::none(), REQ)           \
  C(name, "name", Text, NotNull, dflt::none(), REQ)                        \
  C(sortOrder, "sort_order", Int, NotNull, dflt::integer(0), OPT)          \
  C(isActive, "is_active", Bool, NotNull, dflt::boolean(true), OPT)        \
  C(pendingSync, "pending_sync", Bool, NotNull, dflt::boolean(false), OPT)

// The columns with a default are the ones marked OPT: 0 for sort_order, true for is_active, false
// for pending_sync.
ZV_DECLARE_TABLE(ShopSubcategories, ShopSubcategory, ZV_SHOP_SUBCATEGORIES_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
