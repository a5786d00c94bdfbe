/*
 * Binds the DebtPayments column list to the SQL table "debt_payments".
 */
#include "core/database/schema/tables/debt_payments_table.h"

namespace zivora {
ZV_DEFINE_TABLE(DebtPayments, DebtPayment, "debt_payments", ZV_DEBT_PAYMENTS_COLUMNS)
}  // namespace zivora
