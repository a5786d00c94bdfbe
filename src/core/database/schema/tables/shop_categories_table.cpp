/*
 * Defines the shop_categories table from the same column list its header declares.
 */
#include "core/database/schema/tables/shop_categories_table.h"

namespace zivora {
ZV_DEFINE_TABLE(ShopCategories, ShopCategory, "shop_categories", ZV_SHOP_CATEGORIES_COLUMNS)
}  // namespace zivora
