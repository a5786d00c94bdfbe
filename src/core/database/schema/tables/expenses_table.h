/*
 * Describes an expense in a column list that feeds ZV_DECLARE_TABLE, with one shape for general
 * and staff costs.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The shop's expenses, staff salaries and advances among them.
#define ZV_EXPENSES_COLUMNS(C)                                         \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                        \
  C(label, "label", Text, NotNull, dflt::none(), REQ)                  \
  C(type, "type", Text, NotNull, dflt::none(), REQ)                    \
  C(amount, "amount", Real, NotNull, dflt::none(), REQ)                \
  C(description, "description", Text, Nullable, dflt::none(), OPT)     \
  C(expenseDate, "expense_date", DateTime, NotNull, dflt::none(), REQ) \
  C(createdBy, "created_by", Text, Nullable, dflt::none(), OPT)        \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)     \
  C(staffId, "staff_id", Text, Nullable, dflt::none(), OPT)

// staffId is nullable because an expense need not concern a member of staff. expenseDate is
// separate from createdAt, so an expense can be dated to another day than the one its row was
// made.
ZV_DECLARE_TABLE(Expenses, Expense, ZV_EXPENSES_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
