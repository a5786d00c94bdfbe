/*
 * Defines the table_tabs table from the column list its header declares.
 */
#include "core/database/schema/tables/table_tabs_table.h"

namespace zivora {
ZV_DEFINE_TABLE(TableTabs, TableTab, "table_tabs", ZV_TABLE_TABS_COLUMNS)
}  // namespace zivora
