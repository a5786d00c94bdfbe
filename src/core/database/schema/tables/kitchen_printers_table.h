#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Preparation stations: the printer for their tickets and the shop categories (JSON array of ids) they take.
#define ZV_KITCHEN_PRINTERS_COLUMNS(C)                                 \
  C(id, "id", Text, NotNull, dflt::none(), OPT)                        \
  C(name, "name", Text, NotNull, dflt::none(), OPT)                    \
  C(printerName, "printer_name", Text, NotNull, dflt::none(), OPT)     \
  C(categoryIds, "category_ids", Text, NotNull, dflt::text("[]"), OPT)

ZV_DECLARE_TABLE(KitchenPrinters, KitchenPrinter, ZV_KITCHEN_PRINTERS_COLUMNS, NO_INSERT, NO_COPY)

}  // namespace zivora
