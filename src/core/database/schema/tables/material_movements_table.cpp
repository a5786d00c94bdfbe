/*
 * Binds the MaterialMovements column list to the SQL table "material_movements".
 */
#include "core/database/schema/tables/material_movements_table.h"

namespace zivora {
ZV_DEFINE_TABLE(MaterialMovements, MaterialMovement, "material_movements", ZV_MATERIAL_MOVEMENTS_COLUMNS)
}  // namespace zivora
