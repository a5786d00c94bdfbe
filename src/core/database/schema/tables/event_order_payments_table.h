/*
 * Describes one payment per row in a column list that feeds ZV_DECLARE_TABLE, with orderId naming
 * the order.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Payments received for event orders: the advance, the balance and any payment in between.
#define ZV_EVENT_ORDER_PAYMENTS_COLUMNS(C)                               \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                          \
  C(orderId, "order_id", Text, NotNull, dflt::none(), REQ)               \
  C(amount, "amount", Real, NotNull, dflt::none(), REQ)                  \
  C(method, "method", Text, NotNull, dflt::text("cash"), OPT)            \
  C(note, "note", Text, Nullable, dflt::none(), OPT)                     \
  C(paidAt, "paid_at", DateTime, NotNull, dflt::none(), REQ)             \
  C(createdBy, "created_by", Text, Nullable, dflt::none(), OPT)          \
  C(cashSessionId, "cash_session_id", Text, Nullable, dflt::none(), OPT)

// The row holds no running total: payments of 50 and 30 for one order are two rows, and the 80 has
// to be summed. method falls back to "cash", but paidAt has no default.
ZV_DECLARE_TABLE(EventOrderPayments, EventOrderPayment, ZV_EVENT_ORDER_PAYMENTS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
