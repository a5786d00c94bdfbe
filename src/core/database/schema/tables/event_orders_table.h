/*
 * Describes the head of an event order in a column list that feeds ZV_DECLARE_TABLE; the goods and
 * the payments sit in tables of their own that carry an order_id.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Orders placed for an event: customer, due time, delivery or pick-up, state and total.
#define ZV_EVENT_ORDERS_COLUMNS(C)                                          \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                             \
  C(reference, "reference", Text, NotNull, dflt::none(), REQ)               \
  C(customerId, "customer_id", Text, Nullable, dflt::none(), OPT)           \
  C(customerName, "customer_name", Text, NotNull, dflt::none(), REQ)        \
  C(customerPhone, "customer_phone", Text, Nullable, dflt::none(), OPT)     \
  C(customerAddress, "customer_address", Text, Nullable, dflt::none(), OPT) \
  C(eventType, "event_type", Text, Nullable, dflt::none(), OPT)             \
  C(dueAt, "due_at", DateTime, NotNull, dflt::none(), REQ)                  \
  C(delivery, "delivery", Bool, NotNull, dflt::boolean(false), OPT)         \
  C(status, "status", Text, NotNull, dflt::text("pending"), NEVER)          \
  C(total, "total", Real, NotNull, dflt::none(), REQ)                       \
  C(notes, "notes", Text, Nullable, dflt::none(), OPT)                      \
  C(createdBy, "created_by", Text, Nullable, dflt::none(), OPT)             \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)          \
  C(updatedAt, "updated_at", DateTime, NotNull, dflt::none(), REQ)          \
  C(deliveredAt, "delivered_at", DateTime, Nullable, dflt::none(), NEVER)

// status and deliveredAt are both marked NEVER: one has the default "pending" and the other is
// nullable, so a row is valid without them. total is stored, not worked out here from the order
// lines, so a changed line does not alter it by itself. customerAddress stays nullable even when
// delivery is true.
ZV_DECLARE_TABLE(EventOrders, EventOrder, ZV_EVENT_ORDERS_COLUMNS, WITH_INSERT, WITH_COPY)

}  // namespace zivora
