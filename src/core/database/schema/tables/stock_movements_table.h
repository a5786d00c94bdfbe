/*
 * Holds the column list of stock_movements and declares the table and its StockMovement row type
 * from it.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Stock arrivals and goods taken back, by product and variant.
#define ZV_STOCK_MOVEMENTS_COLUMNS(C)                              \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                    \
  C(productId, "product_id", Text, Nullable, dflt::none(), OPT)    \
  C(variantId, "variant_id", Text, Nullable, dflt::none(), OPT)    \
  C(type, "type", Text, NotNull, dflt::none(), REQ)                \
  C(quantity, "quantity", Int, NotNull, dflt::none(), REQ)         \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)

// Both product_id and variant_id may be null, so code reading a movement has to cope with either
// one missing; type, quantity and created_at are not nullable.
ZV_DECLARE_TABLE(StockMovements, StockMovement, ZV_STOCK_MOVEMENTS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
