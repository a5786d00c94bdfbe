/*
 * Binds the ProductVariants column list to the SQL table "product_variants".
 */
#include "core/database/schema/tables/product_variants_table.h"

namespace zivora {
ZV_DEFINE_TABLE(ProductVariants, ProductVariant, "product_variants", ZV_PRODUCT_VARIANTS_COLUMNS)
}  // namespace zivora
