#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Every change of a raw material's stock, tied to a slip, a sale or neither (an adjustment).
#define ZV_MATERIAL_MOVEMENTS_COLUMNS(C)                           \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                    \
  C(materialId, "material_id", Text, NotNull, dflt::none(), REQ)   \
  C(slipId, "slip_id", Text, Nullable, dflt::none(), OPT)          \
  C(saleId, "sale_id", Text, Nullable, dflt::none(), OPT)          \
  C(quantity, "quantity", Real, NotNull, dflt::none(), REQ)        \
  C(unitCost, "unit_cost", Real, Nullable, dflt::none(), OPT)      \
  C(reason, "reason", Text, NotNull, dflt::none(), REQ)            \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)

ZV_DECLARE_TABLE(MaterialMovements, MaterialMovement, ZV_MATERIAL_MOVEMENTS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
