/*
 * Describes one debt payment per row in a column list that feeds ZV_DECLARE_TABLE.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Payments taken against customer debts and supplier debts.
#define ZV_DEBT_PAYMENTS_COLUMNS(C)                                          \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                              \
  C(debtType, "debt_type", Text, NotNull, dflt::none(), REQ)                 \
  C(debtId, "debt_id", Text, NotNull, dflt::none(), REQ)                     \
  C(amount, "amount", Real, NotNull, dflt::none(), REQ)                      \
  C(description, "description", Text, Nullable, dflt::none(), OPT)           \
  C(processedBy, "processed_by", Text, Nullable, dflt::none(), OPT)          \
  C(processedByName, "processed_by_name", Text, Nullable, dflt::none(), OPT) \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)           \
  C(cashSessionId, "cash_session_id", Text, Nullable, dflt::none(), OPT)

// debtId has to be read together with debtType, because the id alone does not tell a customer debt
// from a supplier debt. cashSessionId is nullable, so a payment can be stored without a cash
// session.
ZV_DECLARE_TABLE(DebtPayments, DebtPayment, ZV_DEBT_PAYMENTS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
