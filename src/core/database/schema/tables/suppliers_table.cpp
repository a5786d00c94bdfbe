/*
 * Defines the suppliers table from the column list its header declares.
 */
#include "core/database/schema/tables/suppliers_table.h"

namespace zivora {
ZV_DEFINE_TABLE(Suppliers, Supplier, "suppliers", ZV_SUPPLIERS_COLUMNS)
}  // namespace zivora
