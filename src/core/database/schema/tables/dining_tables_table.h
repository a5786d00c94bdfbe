#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The tables of the restaurant floor; a deleted table is only marked inactive.
#define ZV_DINING_TABLES_COLUMNS(C)                                   \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                       \
  C(name, "name", Text, NotNull, dflt::none(), REQ)                   \
  C(area, "area", Text, Nullable, dflt::none(), OPT)                  \
  C(seats, "seats", Int, NotNull, dflt::integer(4), OPT)              \
  C(sortOrder, "sort_order", Int, NotNull, dflt::integer(0), OPT)     \
  C(isActive, "is_active", Bool, NotNull, dflt::boolean(true), NEVER)

ZV_DECLARE_TABLE(DiningTables, DiningTable, ZV_DINING_TABLES_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
