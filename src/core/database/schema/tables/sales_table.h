#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// One row per completed sale at the till: totals, payment, loyalty points and restaurant details.
// `debt_deducted`: of the goods its cart took back, the part that lowered the debts of the sales on
// credit they came from instead of going back as money. `points_kept_back`: of the same goods, the
// value of the loyalty points they earned that their customer no longer held (spent since), kept
// back from the money they gave back.
#define ZV_SALES_COLUMNS(C)                                                       \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                                   \
  C(reference, "reference", Text, NotNull, dflt::none(), REQ)                     \
  C(ticketNumber, "ticket_number", Int, NotNull, dflt::none(), REQ)               \
  C(total, "total", Real, NotNull, dflt::none(), REQ)                             \
  C(discount, "discount", Real, NotNull, dflt::none(), REQ)                       \
  C(paymentMethod, "payment_method", Text, NotNull, dflt::none(), REQ)            \
  C(tpeReference, "tpe_reference", Text, Nullable, dflt::none(), OPT)             \
  C(amountReceived, "amount_received", Real, NotNull, dflt::real(0.0), OPT)       \
  C(amountChange, "amount_change", Real, NotNull, dflt::real(0.0), OPT)           \
  C(soldAt, "sold_at", DateTime, NotNull, dflt::none(), REQ)                      \
  C(processedBy, "processed_by", Text, Nullable, dflt::none(), OPT)               \
  C(processedByName, "processed_by_name", Text, Nullable, dflt::none(), OPT)      \
  C(customerId, "customer_id", Text, Nullable, dflt::none(), OPT)                 \
  C(pointsEarned, "points_earned", Int, NotNull, dflt::none(), REQ)               \
  C(pointsRedeemed, "points_redeemed", Int, NotNull, dflt::none(), REQ)           \
  C(discountFromPoints, "discount_from_points", Real, NotNull, dflt::none(), REQ) \
  C(synced, "synced", Bool, NotNull, dflt::none(), FIX(false))                    \
  C(cashSessionId, "cash_session_id", Text, Nullable, dflt::none(), OPT)          \
  C(consumptionType, "consumption_type", Text, Nullable, dflt::none(), OPT)       \
  C(pagerNumber, "pager_number", Text, Nullable, dflt::none(), OPT)               \
  C(diningTable, "table_name", Text, Nullable, dflt::none(), OPT)                 \
  C(debtDeducted, "debt_deducted", Real, NotNull, dflt::real(0.0), OPT)           \
  C(pointsKeptBack, "points_kept_back", Real, NotNull, dflt::real(0.0), OPT)

ZV_DECLARE_TABLE(Sales, Sale, ZV_SALES_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
