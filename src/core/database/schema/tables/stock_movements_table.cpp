/*
 * Defines the stock_movements table from the column list its header declares.
 */
#include "core/database/schema/tables/stock_movements_table.h"

namespace zivora {
ZV_DEFINE_TABLE(StockMovements, StockMovement, "stock_movements", ZV_STOCK_MOVEMENTS_COLUMNS)
}  // namespace zivora
