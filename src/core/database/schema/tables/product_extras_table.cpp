/*
 * Binds the ProductExtras column list to the SQL table "product_extras".
 */
#include "core/database/schema/tables/product_extras_table.h"

namespace zivora {
ZV_DEFINE_TABLE(ProductExtras, ProductExtra, "product_extras", ZV_PRODUCT_EXTRAS_COLUMNS)
}  // namespace zivora
