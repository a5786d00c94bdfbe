/*
 * Describes a returned line in a column list that feeds ZV_DECLARE_TABLE, with returnId naming the
 * return.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The lines of each return.
#define ZV_RETURN_ITEMS_COLUMNS(C)                                 \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                    \
  C(returnId, "return_id", Text, NotNull, dflt::none(), REQ)       \
  C(productId, "product_id", Text, Nullable, dflt::none(), OPT)    \
  C(variantId, "variant_id", Text, Nullable, dflt::none(), OPT)    \
  C(productName, "product_name", Text, NotNull, dflt::none(), REQ) \
  C(quantity, "quantity", Int, NotNull, dflt::none(), REQ)         \
  C(unitPrice, "unit_price", Real, NotNull, dflt::none(), REQ)     \
  C(subtotal, "subtotal", Real, NotNull, dflt::none(), REQ)

// subtotal is stored beside quantity and unitPrice, and no rule here recalculates it, so a change
// to one of them leaves it as it was. quantity is Int and cannot hold a fraction.
ZV_DECLARE_TABLE(ReturnItems, ReturnItem, ZV_RETURN_ITEMS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
