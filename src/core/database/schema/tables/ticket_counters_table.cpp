/*
 * Defines the ticket_counters table from the column list its header declares.
 */
#include "core/database/schema/tables/ticket_counters_table.h"

namespace zivora {
ZV_DEFINE_TABLE(TicketCounters, TicketCounter, "ticket_counters", ZV_TICKET_COUNTERS_COLUMNS)
}  // namespace zivora
