#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Payments received for rentals, with the cash session open on the till when each was taken.
#define ZV_RENTAL_PAYMENTS_COLUMNS(C)                                    \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                          \
  C(rentalId, "rental_id", Text, NotNull, dflt::none(), REQ)             \
  C(amount, "amount", Real, NotNull, dflt::none(), REQ)                  \
  C(method, "method", Text, NotNull, dflt::text("cash"), OPT)            \
  C(note, "note", Text, Nullable, dflt::none(), OPT)                     \
  C(paidAt, "paid_at", DateTime, NotNull, dflt::none(), REQ)             \
  C(createdBy, "created_by", Text, Nullable, dflt::none(), OPT)          \
  C(cashSessionId, "cash_session_id", Text, Nullable, dflt::none(), OPT)

ZV_DECLARE_TABLE(RentalPayments, RentalPayment, ZV_RENTAL_PAYMENTS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
