/*
 * Binds the RentalItems column list to the SQL table "rental_items".
 */
#include "core/database/schema/tables/rental_items_table.h"

namespace zivora {
ZV_DEFINE_TABLE(RentalItems, RentalItem, "rental_items", ZV_RENTAL_ITEMS_COLUMNS)
}  // namespace zivora
