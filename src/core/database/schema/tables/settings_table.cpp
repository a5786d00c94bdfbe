/*
 * Defines the settings table from the column list its header declares.
 */
#include "core/database/schema/tables/settings_table.h"

namespace zivora {
ZV_DEFINE_TABLE(Settings, Setting, "settings", ZV_SETTINGS_COLUMNS)
}  // namespace zivora
