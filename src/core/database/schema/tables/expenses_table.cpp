/*
 * Binds the Expenses column list to the SQL table "expenses".
 */
#include "core/database/schema/tables/expenses_table.h"

namespace zivora {
ZV_DEFINE_TABLE(Expenses, Expense, "expenses", ZV_EXPENSES_COLUMNS)
}  // namespace zivora
