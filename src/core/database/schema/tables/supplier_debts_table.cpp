/*
 * Defines the supplier_debts table from the column list its header declares.
 */
#include "core/database/schema/tables/supplier_debts_table.h"

namespace zivora {
ZV_DEFINE_TABLE(SupplierDebts, SupplierDebt, "supplier_debts", ZV_SUPPLIER_DEBTS_COLUMNS)
}  // namespace zivora
