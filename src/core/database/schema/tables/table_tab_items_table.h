/*
 * Holds the column list of table_tab_items and declares the table and its TableTabItem row type
 * from it, with NO_INSERT where the neighbouring tables pass WITH_INSERT.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The lines of tabs, rewritten whole on each save of a tab.
#define ZV_TABLE_TAB_ITEMS_COLUMNS(C)                                           \
  C(id, "id", Text, NotNull, dflt::none(), OPT)                                 \
  C(tabId, "tab_id", Text, NotNull, dflt::none(), OPT)                          \
  C(productId, "product_id", Text, Nullable, dflt::none(), OPT)                 \
  C(variantId, "variant_id", Text, Nullable, dflt::none(), OPT)                 \
  C(productName, "product_name", Text, NotNull, dflt::none(), OPT)              \
  C(quantity, "quantity", Int, NotNull, dflt::integer(1), OPT)                  \
  C(unitPrice, "unit_price", Real, NotNull, dflt::none(), OPT)                  \
  C(details, "details", Text, Nullable, dflt::none(), OPT)                      \
  C(components, "components", Text, Nullable, dflt::none(), OPT)                \
  C(sentToKitchen, "sent_to_kitchen", Bool, NotNull, dflt::boolean(false), OPT) \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), OPT)

// Every column is marked OPT, yet id, tab_id, product_name, unit_price and created_at are not
// nullable and have no default, so the code that writes a line still has to supply them. quantity
// falls back to 1 and sent_to_kitchen to false.
ZV_DECLARE_TABLE(TableTabItems, TableTabItem, ZV_TABLE_TAB_ITEMS_COLUMNS, NO_INSERT, NO_COPY)

}  // namespace zivora
