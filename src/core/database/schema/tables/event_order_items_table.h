/*
 * Describes an event order line in a column list that feeds ZV_DECLARE_TABLE.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The lines of event orders; quantities may be fractions.
#define ZV_EVENT_ORDER_ITEMS_COLUMNS(C)                            \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                    \
  C(orderId, "order_id", Text, NotNull, dflt::none(), REQ)         \
  C(productId, "product_id", Text, Nullable, dflt::none(), OPT)    \
  C(productName, "product_name", Text, NotNull, dflt::none(), REQ) \
  C(quantity, "quantity", Real, NotNull, dflt::real(1.0), OPT)     \
  C(price, "price", Real, NotNull, dflt::none(), REQ)              \
  C(note, "note", Text, Nullable, dflt::none(), OPT)

// quantity is Real, so 2.5 keeps its half. productId may be null while productName may not, so a
// line can name goods that have no product id.
ZV_DECLARE_TABLE(EventOrderItems, EventOrderItem, ZV_EVENT_ORDER_ITEMS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
