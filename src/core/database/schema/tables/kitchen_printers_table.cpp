/*
 * Binds the KitchenPrinters column list to the SQL table "kitchen_printers".
 */
#include "core/database/schema/tables/kitchen_printers_table.h"

namespace zivora {
ZV_DEFINE_TABLE(KitchenPrinters, KitchenPrinter, "kitchen_printers", ZV_KITCHEN_PRINTERS_COLUMNS)
}  // namespace zivora
