/*
 * Binds the ReturnItems column list to the SQL table "return_items".
 */
#include "core/database/schema/tables/return_items_table.h"

namespace zivora {
ZV_DEFINE_TABLE(ReturnItems, ReturnItem, "return_items", ZV_RETURN_ITEMS_COLUMNS)
}  // namespace zivora
