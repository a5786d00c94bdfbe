/*
 * Holds the column list of suppliers and declares the table and its Supplier row type from it.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The shop's suppliers.
#define ZV_SUPPLIERS_COLUMNS(C)                                    \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                    \
  C(name, "name", Text, NotNull, dflt::none(), REQ)                \
  C(phone, "phone", Text, NotNull, dflt::none(), REQ)              \
  C(email, "email", Text, Nullable, dflt::none(), OPT)             \
  C(address, "address", Text, Nullable, dflt::none(), OPT)         \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)

// A supplier's phone is not nullable, whereas supplier_phone in supplier_debts is, so a supplier
// made from a debt may still need one.
ZV_DECLARE_TABLE(Suppliers, Supplier, ZV_SUPPLIERS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
