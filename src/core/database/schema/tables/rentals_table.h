/*
 * Describes the head of a rental in a column list that feeds ZV_DECLARE_TABLE; its goods and
 * payments are rows of other tables that carry a rental_id.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Hires of goods to customers: dates, state, price, the deposit and what became of it, the late fee.
#define ZV_RENTALS_COLUMNS(C)                                                \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                              \
  C(reference, "reference", Text, NotNull, dflt::none(), REQ)                \
  C(customerId, "customer_id", Text, Nullable, dflt::none(), OPT)            \
  C(customerName, "customer_name", Text, NotNull, dflt::none(), REQ)         \
  C(customerPhone, "customer_phone", Text, Nullable, dflt::none(), OPT)      \
  C(startDate, "start_date", DateTime, NotNull, dflt::none(), REQ)           \
  C(dueDate, "due_date", DateTime, NotNull, dflt::none(), REQ)               \
  C(handedOverAt, "handed_over_at", DateTime, Nullable, dflt::none(), OPT)   \
  C(returnedAt, "returned_at", DateTime, Nullable, dflt::none(), NEVER)      \
  C(status, "status", Text, NotNull, dflt::none(), REQ)                      \
  C(totalPrice, "total_price", Real, NotNull, dflt::none(), REQ)             \
  C(deposit, "deposit", Real, NotNull, dflt::real(0.0), OPT)                 \
  C(depositStatus, "deposit_status", Text, NotNull, dflt::text("none"), OPT) \
  C(depositKept, "deposit_kept", Real, NotNull, dflt::real(0.0), NEVER)      \
  C(lateFeePerDay, "late_fee_per_day", Real, Nullable, dflt::none(), OPT)    \
  C(lateFee, "late_fee", Real, NotNull, dflt::real(0.0), NEVER)              \
  C(notes, "notes", Text, Nullable, dflt::none(), OPT)                       \
  C(createdBy, "created_by", Text, Nullable, dflt::none(), OPT)              \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)           \
  C(updatedAt, "updated_at", DateTime, NotNull, dflt::none(), REQ)

// The planned dates, startDate and dueDate, are NotNull, while the actual ones, handedOverAt and
// returnedAt, stay null until they are known. returnedAt, depositKept and lateFee are marked NEVER
// and start as null, 0.0 and 0.0. lateFeePerDay is a rate and lateFee an amount: a null rate means
// none is recorded, whereas lateFee is a number in every row. depositStatus defaults to "none",
// which matches a deposit of 0.0.
ZV_DECLARE_TABLE(Rentals, Rental, ZV_RENTALS_COLUMNS, WITH_INSERT, WITH_COPY)

}  // namespace zivora
