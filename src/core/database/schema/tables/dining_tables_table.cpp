/*
 * Binds the DiningTables column list to the SQL table "dining_tables".
 */
#include "core/database/schema/tables/dining_tables_table.h"

namespace zivora {
ZV_DEFINE_TABLE(DiningTables, DiningTable, "dining_tables", ZV_DINING_TABLES_COLUMNS)
}  // namespace zivora
