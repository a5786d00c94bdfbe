/*
 * Binds the SaleItems column list to the SQL table "sale_items".
 */
#include "core/database/schema/tables/sale_items_table.h"

namespace zivora {
ZV_DEFINE_TABLE(SaleItems, SaleItem, "sale_items", ZV_SALE_ITEMS_COLUMNS)
}  // namespace zivora
