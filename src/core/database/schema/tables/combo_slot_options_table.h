#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The products offered at each combo step, with the amount each adds to the menu's price.
#define ZV_COMBO_SLOT_OPTIONS_COLUMNS(C)                            \
  C(id, "id", Text, NotNull, dflt::none(), OPT)                     \
  C(slotId, "slot_id", Text, NotNull, dflt::none(), OPT)            \
  C(productId, "product_id", Text, NotNull, dflt::none(), OPT)      \
  C(extraPrice, "extra_price", Real, NotNull, dflt::real(0.0), OPT)

ZV_DECLARE_TABLE(ComboSlotOptions, ComboSlotOption, ZV_COMBO_SLOT_OPTIONS_COLUMNS, NO_INSERT, NO_COPY)

}  // namespace zivora
