#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Roles with their permission keys (a JSON array of strings); accounts refer to them by id.
#define ZV_APP_ROLES_COLUMNS(C)                                                \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                                \
  C(name, "name", Text, NotNull, dflt::none(), REQ)                            \
  C(permissions, "permissions", Text, NotNull, dflt::text("[]"), OPT)          \
  C(isSystem, "is_system", Bool, NotNull, dflt::boolean(false), OPT)           \
  C(createdAt, "created_at", DateTime, Nullable, dflt::none(), OPT)

ZV_DECLARE_TABLE(AppRoles, AppRole, ZV_APP_ROLES_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
