/*
 * Binds the Returns column list to the SQL table "returns".
 */
#include "core/database/schema/tables/returns_table.h"

namespace zivora {
ZV_DEFINE_TABLE(Returns, Return, "returns", ZV_RETURNS_COLUMNS)
}  // namespace zivora
