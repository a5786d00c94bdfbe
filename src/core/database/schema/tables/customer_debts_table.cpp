/*
 * Defines the column array and record methods for customer_debts.
 */
#include "core/database/schema/tables/customer_debts_table.h"

namespace zivora {
ZV_DEFINE_TABLE(CustomerDebts, CustomerDebt, "customer_debts", ZV_CUSTOMER_DEBTS_COLUMNS)
}  // namespace zivora
