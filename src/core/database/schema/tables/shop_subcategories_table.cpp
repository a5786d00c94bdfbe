/*
 * Defines the shop_subcategories table, expanding the column list kept in its header.
 */
#include "core/database/schema/tables/shop_subcategories_table.h"

namespace zivora {
ZV_DEFINE_TABLE(ShopSubcategories, ShopSubcategory, "shop_subcategories", ZV_SHOP_SUBCATEGORIES_COLUMNS)
}  // namespace zivora
