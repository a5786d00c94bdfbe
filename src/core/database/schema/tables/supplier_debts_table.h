/*
 * Holds the column list of supplier_debts and declares the table and its SupplierDebt row type
 * from it.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// What the shop owes its suppliers, debt by debt, with the amount paid so far.
#define ZV_SUPPLIER_DEBTS_COLUMNS(C)                                     \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                          \
  C(supplierId, "supplier_id", Text, Nullable, dflt::none(), OPT)        \
  C(supplierName, "supplier_name", Text, NotNull, dflt::none(), REQ)     \
  C(supplierPhone, "supplier_phone", Text, Nullable, dflt::none(), OPT)  \
  C(amount, "amount", Real, NotNull, dflt::none(), REQ)                  \
  C(paidAmount, "paid_amount", Real, NotNull, dflt::real(0.0), NEVER)    \
  C(description, "description", Text, Nullable, dflt::none(), OPT)       \
  C(isPaid, "is_paid", Bool, NotNull, dflt::none(), REQ)                 \
  C(dueDate, "due_date", DateTime, NotNull, dflt::none(), REQ)           \
  C(createdBy, "created_by", Text, Nullable, dflt::none(), OPT)          \
  C(createdByName, "created_by_name", Text, Nullable, dflt::none(), OPT) \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)

// The supplier's name is stored in the debt itself and is not nullable, while supplier_id may be
// null, so a debt stays readable without a link to a supplier. paid_amount starts from its default
// of 0.0: a debt of 500 begins with 500 left to pay. is_paid is a column of its own, stored beside
// the two amounts.
ZV_DECLARE_TABLE(SupplierDebts, SupplierDebt, ZV_SUPPLIER_DEBTS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
