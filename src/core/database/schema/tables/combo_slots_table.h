#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The steps of combo menu products, in their order within the menu.
#define ZV_COMBO_SLOTS_COLUMNS(C)                                 \
  C(id, "id", Text, NotNull, dflt::none(), OPT)                   \
  C(comboId, "combo_id", Text, NotNull, dflt::none(), OPT)        \
  C(title, "title", Text, NotNull, dflt::none(), OPT)             \
  C(sortOrder, "sort_order", Int, NotNull, dflt::integer(0), OPT)

ZV_DECLARE_TABLE(ComboSlots, ComboSlot, ZV_COMBO_SLOTS_COLUMNS, NO_INSERT, NO_COPY)

}  // namespace zivora
