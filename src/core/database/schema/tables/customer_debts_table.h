/*
 * Lists the columns of customer debts once, as a macro that applies its argument C to each column,
 * and hands that list to ZV_DECLARE_TABLE.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// What customers owe the shop, entered by hand or left by a sale on credit, with the amount paid so far.
#define ZV_CUSTOMER_DEBTS_COLUMNS(C)                                     \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                          \
  C(customerId, "customer_id", Text, Nullable, dflt::none(), OPT)        \
  C(customerName, "customer_name", Text, NotNull, dflt::none(), REQ)     \
  C(customerPhone, "customer_phone", Text, Nullable, dflt::none(), OPT)  \
  C(amount, "amount", Real, NotNull, dflt::none(), REQ)                  \
  C(paidAmount, "paid_amount", Real, NotNull, dflt::real(0.0), NEVER)    \
  C(description, "description", Text, Nullable, dflt::none(), OPT)       \
  C(saleReference, "sale_reference", Text, Nullable, dflt::none(), OPT)  \
  C(isPaid, "is_paid", Bool, NotNull, dflt::none(), REQ)                 \
  C(dueDate, "due_date", DateTime, NotNull, dflt::none(), REQ)           \
  C(createdBy, "created_by", Text, Nullable, dflt::none(), OPT)          \
  C(createdByName, "created_by_name", Text, Nullable, dflt::none(), OPT) \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)

// A debt can stand without a customer id, since customerId is nullable, but not without a
// customerName. isPaid is stored apart from the sums: with amount 100 and paidAmount 40 the row
// leaves 60 owing, and nothing in the list sets the flag from that.
ZV_DECLARE_TABLE(CustomerDebts, CustomerDebt, ZV_CUSTOMER_DEBTS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
