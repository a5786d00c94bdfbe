/*
 * Binds the MaterialSlips column list to the SQL table "material_slips".
 */
#include "core/database/schema/tables/material_slips_table.h"

namespace zivora {
ZV_DEFINE_TABLE(MaterialSlips, MaterialSlip, "material_slips", ZV_MATERIAL_SLIPS_COLUMNS)
}  // namespace zivora
