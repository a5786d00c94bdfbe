/*
 * Defines the sync_queue table from the column list its header declares.
 */
#include "core/database/schema/tables/sync_queue_table.h"

namespace zivora {
ZV_DEFINE_TABLE(SyncQueue, SyncQueueData, "sync_queue", ZV_SYNC_QUEUE_COLUMNS)
}  // namespace zivora
