/*
 * Lists the cash_sessions columns once and declares the row, companion and table types from that
 * list.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Sessions of a till's cash drawer, from opening float to counted cash; open while closed_at is NULL.
#define ZV_CASH_SESSIONS_COLUMNS(C)                                     \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                         \
  C(number, "number", Int, NotNull, dflt::none(), REQ)                  \
  C(station, "station", Text, NotNull, dflt::text("Caisse 1"), OPT)     \
  C(cashierId, "cashier_id", Text, Nullable, dflt::none(), OPT)         \
  C(openedAt, "opened_at", DateTime, NotNull, dflt::none(), REQ)        \
  C(openedBy, "opened_by", Text, Nullable, dflt::none(), OPT)           \
  C(openingFloat, "opening_float", Real, NotNull, dflt::none(), REQ)    \
  C(closedAt, "closed_at", DateTime, Nullable, dflt::none(), NEVER)     \
  C(closedBy, "closed_by", Text, Nullable, dflt::none(), NEVER)         \
  C(expectedCash, "expected_cash", Real, Nullable, dflt::none(), NEVER) \
  C(countedCash, "counted_cash", Real, Nullable, dflt::none(), NEVER)   \
  C(difference, "difference", Real, Nullable, dflt::none(), NEVER)      \
  C(keptForNext, "kept_for_next", Real, Nullable, dflt::none(), NEVER)  \
  C(notes, "notes", Text, Nullable, dflt::none(), OPT)

// The insert arguments require id, number, openedAt and openingFloat. The columns marked NEVER,
// from closedAt to keptForNext, cannot be passed to insert(), so a new session starts without
// closing figures; they are written by setting the companion's slots directly.
ZV_DECLARE_TABLE(CashSessions, CashSession, ZV_CASH_SESSIONS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
