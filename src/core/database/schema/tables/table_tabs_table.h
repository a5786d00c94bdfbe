/*
 * Holds the column list of table_tabs and declares the table and its TableTab row type from it.
 * The field diningTable is stored under the SQL name table_name, so queries and migration steps
 * must use the latter.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Open bills kept for a dining table or a take-away order until a sale pays them or they are cancelled.
#define ZV_TABLE_TABS_COLUMNS(C)                                                  \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                                   \
  C(tableId, "table_id", Text, Nullable, dflt::none(), OPT)                       \
  C(diningTable, "table_name", Text, Nullable, dflt::none(), OPT)                 \
  C(consumptionType, "consumption_type", Text, NotNull, dflt::text("table"), OPT) \
  C(pagerNumber, "pager_number", Text, Nullable, dflt::none(), OPT)               \
  C(covers, "covers", Int, NotNull, dflt::integer(0), OPT)                        \
  C(status, "status", Text, NotNull, dflt::text("open"), NEVER)                   \
  C(saleId, "sale_id", Text, Nullable, dflt::none(), NEVER)                       \
  C(openedBy, "opened_by", Text, Nullable, dflt::none(), OPT)                     \
  C(openedAt, "opened_at", DateTime, NotNull, dflt::none(), REQ)                  \
  C(closedAt, "closed_at", DateTime, Nullable, dflt::none(), NEVER)

// The columns that tell how a tab ended are marked NEVER: status starts from its default "open",
// while sale_id and closed_at may be null, as they are for a tab with no sale or closing time yet.
ZV_DECLARE_TABLE(TableTabs, TableTab, ZV_TABLE_TABS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
