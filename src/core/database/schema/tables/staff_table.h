/*
 * Holds the column list of the staff table and declares the table and its StaffData row type from
 * it.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Employees whose salaries and advances the shop keeps (separate from the accounts).
#define ZV_STAFF_COLUMNS(C)                                                 \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                             \
  C(name, "name", Text, NotNull, dflt::none(), REQ)                         \
  C(phone, "phone", Text, Nullable, dflt::none(), OPT)                      \
  C(baseSalary, "base_salary", Real, NotNull, dflt::none(), REQ)            \
  C(isActive, "is_active", Bool, NotNull, dflt::none(), REQ)                \
  C(hireDate, "hire_date", DateTime, NotNull, dflt::none(), REQ)            \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)

// Unlike in shop_subcategories, is_active has no default here and is marked REQ, so whoever adds
// an employee states it. Only phone may be null.
ZV_DECLARE_TABLE(Staff, StaffData, ZV_STAFF_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
