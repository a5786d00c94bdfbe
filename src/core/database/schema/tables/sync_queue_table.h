#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Entries waiting to be sent to the online platform, each with its status and count of failed attempts.
#define ZV_SYNC_QUEUE_COLUMNS(C)                                   \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                    \
  C(action, "action", Text, NotNull, dflt::none(), REQ)            \
  C(payload, "payload", Text, NotNull, dflt::none(), REQ)          \
  C(status, "status", Text, NotNull, dflt::none(), FIX("pending")) \
  C(retries, "retries", Int, NotNull, dflt::none(), FIX(0))        \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)

ZV_DECLARE_TABLE(SyncQueue, SyncQueueData, ZV_SYNC_QUEUE_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
