/*
 * Describes a product variant in a column list that feeds ZV_DECLARE_TABLE, with productId
 * pointing to the product it belongs to.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The variants of products with variants, each under the same id as the variant's row in products.
#define ZV_PRODUCT_VARIANTS_COLUMNS(C)                                       \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                              \
  C(productId, "product_id", Text, NotNull, dflt::none(), REQ)               \
  C(name, "name", Text, NotNull, dflt::none(), REQ)                          \
  C(sku, "sku", Text, Nullable, dflt::none(), OPT)                           \
  C(price, "price", Real, Nullable, dflt::none(), OPT)                       \
  C(image, "image", Text, Nullable, dflt::none(), OPT)                       \
  C(description, "description", Text, Nullable, dflt::none(), OPT)           \
  C(stock, "stock", Int, NotNull, dflt::none(), REQ)                         \
  C(warehouseStock, "warehouse_stock", Int, NotNull, dflt::none(), REQ)      \
  C(minStockAlert, "min_stock_alert", Int, NotNull, dflt::integer(0), NEVER) \
  C(purchasePrice, "purchase_price", Real, NotNull, dflt::real(0.0), NEVER)

// A null price means that none is recorded, which differs from a price of 0. minStockAlert and
// purchasePrice are marked NEVER, and since both are NotNull they rely on their defaults of 0 and
// 0.0. Removing those defaults would leave a row without valid values.
ZV_DECLARE_TABLE(ProductVariants, ProductVariant, ZV_PRODUCT_VARIANTS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
