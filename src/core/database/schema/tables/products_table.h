/*
 * Describes simple products, products with variants and the variants themselves in one column list
 * that feeds ZV_DECLARE_TABLE. The three share a row shape, told apart by type, isVariable and the
 * nullable parentId.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Every article offered at the till; a variant of a product with variants is a further row of type "variant".
#define ZV_PRODUCTS_COLUMNS(C)                                                   \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                                  \
  C(parentId, "parent_id", Text, Nullable, dflt::none(), OPT)                    \
  C(type, "type", Text, NotNull, dflt::none(), REQ)                              \
  C(name, "name", Text, NotNull, dflt::none(), REQ)                              \
  C(slug, "slug", Text, NotNull, dflt::none(), REQ)                              \
  C(sku, "sku", Text, Nullable, dflt::none(), OPT)                               \
  C(price, "price", Real, Nullable, dflt::none(), OPT)                           \
  C(promoPrice, "promo_price", Real, Nullable, dflt::none(), OPT)                \
  C(image, "image", Text, Nullable, dflt::none(), OPT)                           \
  C(category, "category", Text, Nullable, dflt::none(), OPT)                     \
  C(description, "description", Text, Nullable, dflt::none(), OPT)               \
  C(isVariable, "is_variable", Bool, NotNull, dflt::none(), REQ)                 \
  C(isActiveInPos, "is_active_in_pos", Bool, NotNull, dflt::boolean(true), OPT)  \
  C(stock, "stock", Int, NotNull, dflt::none(), REQ)                             \
  C(warehouseStock, "warehouse_stock", Int, NotNull, dflt::none(), REQ)          \
  C(minStockAlert, "min_stock_alert", Int, NotNull, dflt::integer(0), OPT)       \
  C(purchasePrice, "purchase_price", Real, NotNull, dflt::real(0.0), NEVER)      \
  C(isRentable, "is_rentable", Bool, NotNull, dflt::boolean(false), OPT)         \
  C(rentalNote, "rental_note", Text, Nullable, dflt::none(), OPT)                \
  C(subcategoryId, "subcategory_id", Text, Nullable, dflt::none(), OPT)          \
  C(ingredients, "ingredients", Text, Nullable, dflt::none(), NEVER)             \
  C(acceptsExtras, "accepts_extras", Bool, NotNull, dflt::boolean(false), NEVER) \
  C(isCombo, "is_combo", Bool, NotNull, dflt::boolean(false), NEVER)

// Nothing in the list ties type, isVariable and parentId together, so code that writes a row has
// to keep them consistent. stock and warehouseStock are separate counts: 5 and 20 are two figures,
// not a part and its total. The columns marked NEVER each have a default or may be null, so a row
// is valid without them; a new NotNull column with that marker needs a default too. promoPrice
// stands beside price and does not replace it.
ZV_DECLARE_TABLE(Products, Product, ZV_PRODUCTS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
