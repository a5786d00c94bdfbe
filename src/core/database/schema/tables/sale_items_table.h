/*
 * Describes a sold line in a column list that feeds ZV_DECLARE_TABLE, with saleId naming the sale.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The lines of each sale.
#define ZV_SALE_ITEMS_COLUMNS(C)                                   \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                    \
  C(saleId, "sale_id", Text, NotNull, dflt::none(), REQ)           \
  C(productId, "product_id", Text, Nullable, dflt::none(), OPT)    \
  C(variantId, "variant_id", Text, Nullable, dflt::none(), OPT)    \
  C(productName, "product_name", Text, NotNull, dflt::none(), REQ) \
  C(quantity, "quantity", Int, NotNull, dflt::none(), REQ)         \
  C(unitPrice, "unit_price", Real, NotNull, dflt::none(), REQ)     \
  C(subtotal, "subtotal", Real, NotNull, dflt::none(), REQ)        \
  C(details, "details", Text, Nullable, dflt::none(), OPT)

// productName, unitPrice and subtotal are kept in the line itself, so a later change to the
// product's row does not alter them. Both productId and variantId may be null.
ZV_DECLARE_TABLE(SaleItems, SaleItem, ZV_SALE_ITEMS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
