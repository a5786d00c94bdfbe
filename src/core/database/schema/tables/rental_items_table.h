#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The goods hired out on a rental, one row per line.
#define ZV_RENTAL_ITEMS_COLUMNS(C)                                 \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                    \
  C(rentalId, "rental_id", Text, NotNull, dflt::none(), REQ)       \
  C(productId, "product_id", Text, Nullable, dflt::none(), OPT)    \
  C(productName, "product_name", Text, NotNull, dflt::none(), REQ) \
  C(quantity, "quantity", Int, NotNull, dflt::integer(1), OPT)     \
  C(price, "price", Real, NotNull, dflt::none(), REQ)

ZV_DECLARE_TABLE(RentalItems, RentalItem, ZV_RENTAL_ITEMS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
