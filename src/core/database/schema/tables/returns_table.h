/*
 * Describes the head of a return in a column list that feeds ZV_DECLARE_TABLE, covering plain
 * refunds and exchanges with one row shape.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// One row per return of goods taken back at the till.
#define ZV_RETURNS_COLUMNS(C)                                                          \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                                        \
  C(ticketNumber, "ticket_number", Int, NotNull, dflt::none(), REQ)                    \
  C(saleId, "sale_id", Text, Nullable, dflt::none(), OPT)                              \
  C(returnType, "return_type", Text, NotNull, dflt::text("refund"), OPT)               \
  C(total, "total", Real, NotNull, dflt::none(), REQ)                                  \
  C(reason, "reason", Text, Nullable, dflt::none(), OPT)                               \
  C(exchangeProductId, "exchange_product_id", Text, Nullable, dflt::none(), NEVER)     \
  C(exchangeVariantId, "exchange_variant_id", Text, Nullable, dflt::none(), NEVER)     \
  C(exchangeProductName, "exchange_product_name", Text, Nullable, dflt::none(), NEVER) \
  C(returnedAt, "returned_at", DateTime, NotNull, dflt::none(), REQ)                   \
  C(processedBy, "processed_by", Text, Nullable, dflt::none(), OPT)                    \
  C(processedByName, "processed_by_name", Text, Nullable, dflt::none(), OPT)           \
  C(customerId, "customer_id", Text, Nullable, dflt::none(), OPT)                      \
  C(synced, "synced", Bool, NotNull, dflt::none(), FIX(false))                         \
  C(cashSessionId, "cash_session_id", Text, Nullable, dflt::none(), OPT)

// returnType falls back to "refund". The three exchange columns are nullable and marked NEVER, so
// a row is valid with all of them null. synced is NotNull without a declared default and gets its
// false from FIX(false), so dropping that marker would leave it without a value. saleId is
// nullable, so a return can stand without a link to a sale.
ZV_DECLARE_TABLE(Returns, Return, ZV_RETURNS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
