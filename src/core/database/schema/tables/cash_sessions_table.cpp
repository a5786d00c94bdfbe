/*
 * Defines the column array and record methods for cash_sessions.
 */
#include "core/database/schema/tables/cash_sessions_table.h"

namespace zivora {
ZV_DEFINE_TABLE(CashSessions, CashSession, "cash_sessions", ZV_CASH_SESSIONS_COLUMNS)
}  // namespace zivora
