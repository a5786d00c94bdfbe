/*
 * Defines the table_tab_items table from the column list its header declares.
 */
#include "core/database/schema/tables/table_tab_items_table.h"

namespace zivora {
ZV_DEFINE_TABLE(TableTabItems, TableTabItem, "table_tab_items", ZV_TABLE_TAB_ITEMS_COLUMNS)
}  // namespace zivora
