/*
 * Describes a customer row in a single column list, from which ZV_DECLARE_TABLE declares the table
 * and its Customer row.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The shop's customers: individuals and resellers, with loyalty points and the total they have spent.
#define ZV_CUSTOMERS_COLUMNS(C)                                                  \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                                  \
  C(name, "name", Text, NotNull, dflt::none(), REQ)                              \
  C(phone, "phone", Text, NotNull, dflt::none(), REQ)                            \
  C(email, "email", Text, Nullable, dflt::none(), OPT)                           \
  C(address, "address", Text, Nullable, dflt::none(), OPT)                       \
  C(customerType, "customer_type", Text, NotNull, dflt::text("individual"), OPT) \
  C(discountPct, "discount_pct", Real, NotNull, dflt::real(0.0), OPT)            \
  C(points, "points", Int, NotNull, dflt::none(), REQ)                           \
  C(totalSpent, "total_spent", Real, NotNull, dflt::none(), REQ)                 \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)

// points and totalSpent declare no default and are marked REQ, so a new customer needs starting
// values even when both are zero. customerType and discountPct fall back to "individual" and 0.0.
// The phone is NotNull, whereas email and address may be null.
ZV_DECLARE_TABLE(Customers, Customer, ZV_CUSTOMERS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
