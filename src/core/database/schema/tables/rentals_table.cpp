/*
 * Binds the Rentals column list to the SQL table "rentals".
 */
#include "core/database/schema/tables/rentals_table.h"

namespace zivora {
ZV_DEFINE_TABLE(Rentals, Rental, "rentals", ZV_RENTALS_COLUMNS)
}  // namespace zivora
