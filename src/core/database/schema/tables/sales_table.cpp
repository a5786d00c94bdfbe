/*
 * Binds the Sales column list to the SQL table "sales".
 */
#include "core/database/schema/tables/sales_table.h"

namespace zivora {
ZV_DEFINE_TABLE(Sales, Sale, "sales", ZV_SALES_COLUMNS)
}  // namespace zivora
