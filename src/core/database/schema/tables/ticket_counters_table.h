#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The daily ticket counters of sales and returns, and the sequences that number business references.
#define ZV_TICKET_COUNTERS_COLUMNS(C)                                  \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                        \
  C(nextValue, "next_value", Int, NotNull, dflt::none(), REQ)          \
  C(counterDate, "counter_date", DateTime, NotNull, dflt::none(), REQ)

ZV_DECLARE_TABLE(TicketCounters, TicketCounter, ZV_TICKET_COUNTERS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
