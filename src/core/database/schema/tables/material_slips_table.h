#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Slips by which raw materials come in, go out or go back to a supplier.
#define ZV_MATERIAL_SLIPS_COLUMNS(C)                               \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                    \
  C(reference, "reference", Text, NotNull, dflt::none(), REQ)      \
  C(type, "type", Text, NotNull, dflt::none(), REQ)                \
  C(supplierId, "supplier_id", Text, Nullable, dflt::none(), OPT)  \
  C(notes, "notes", Text, Nullable, dflt::none(), OPT)             \
  C(createdBy, "created_by", Text, Nullable, dflt::none(), OPT)    \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)

ZV_DECLARE_TABLE(MaterialSlips, MaterialSlip, ZV_MATERIAL_SLIPS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
