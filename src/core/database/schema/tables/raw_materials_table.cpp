/*
 * Binds the RawMaterials column list to the SQL table "raw_materials".
 */
#include "core/database/schema/tables/raw_materials_table.h"

namespace zivora {
ZV_DEFINE_TABLE(RawMaterials, RawMaterial, "raw_materials", ZV_RAW_MATERIALS_COLUMNS)
}  // namespace zivora
