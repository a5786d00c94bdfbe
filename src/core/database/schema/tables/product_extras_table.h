#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Priced extras that can be added to a product at the till; a deleted extra is only marked inactive.
#define ZV_PRODUCT_EXTRAS_COLUMNS(C)                                  \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                       \
  C(name, "name", Text, NotNull, dflt::none(), REQ)                   \
  C(price, "price", Real, NotNull, dflt::real(0.0), OPT)              \
  C(isActive, "is_active", Bool, NotNull, dflt::boolean(true), NEVER)

ZV_DECLARE_TABLE(ProductExtras, ProductExtra, ZV_PRODUCT_EXTRAS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
