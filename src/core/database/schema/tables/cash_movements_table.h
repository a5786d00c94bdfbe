#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Cash put into or taken out of the drawer by hand during a cash session.
#define ZV_CASH_MOVEMENTS_COLUMNS(C)                               \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                    \
  C(sessionId, "session_id", Text, NotNull, dflt::none(), REQ)     \
  C(type, "type", Text, NotNull, dflt::none(), REQ)                \
  C(amount, "amount", Real, NotNull, dflt::none(), REQ)            \
  C(reason, "reason", Text, NotNull, dflt::none(), REQ)            \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ) \
  C(createdBy, "created_by", Text, Nullable, dflt::none(), OPT)

ZV_DECLARE_TABLE(CashMovements, CashMovement, ZV_CASH_MOVEMENTS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
