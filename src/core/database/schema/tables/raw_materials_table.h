#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Raw materials with their unit, unit cost, stock and alert level; stock changes only through movements.
#define ZV_RAW_MATERIALS_COLUMNS(C)                                         \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                             \
  C(name, "name", Text, NotNull, dflt::none(), REQ)                         \
  C(unit, "unit", Text, NotNull, dflt::text("kg"), OPT)                     \
  C(unitCost, "unit_cost", Real, NotNull, dflt::real(0.0), OPT)             \
  C(stock, "stock", Real, NotNull, dflt::real(0.0), NEVER)                  \
  C(alertThreshold, "alert_threshold", Real, NotNull, dflt::real(0.0), OPT) \
  C(isActive, "is_active", Bool, NotNull, dflt::boolean(true), NEVER)       \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)

ZV_DECLARE_TABLE(RawMaterials, RawMaterial, ZV_RAW_MATERIALS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
