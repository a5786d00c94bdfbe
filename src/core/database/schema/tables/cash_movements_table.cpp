/*
 * Defines the column array and record methods for cash_movements.
 */
#include "core/database/schema/tables/cash_movements_table.h"

namespace zivora {
ZV_DEFINE_TABLE(CashMovements, CashMovement, "cash_movements", ZV_CASH_MOVEMENTS_COLUMNS)
}  // namespace zivora
