/*
 * Hands the kept outcomes over in one move and writes them to the database: a delivered entry is
 * marked synced along with its record, another one failed.
 */
#include "modules/platform/controllers/sync_status_batch.h"

#include <algorithm>

#include "core/database/app_database.h"
#include "core/database/database_service.h"

namespace zivora::app {

std::vector<SyncStatusBatch::Outcome> SyncStatusBatch::take() {
  std::vector<Outcome> taken;
  taken.swap(outcomes_);
  return taken;
}

int SyncStatusBatch::settled(const std::vector<Outcome>& outcomes) {
  // A failed entry that may be retried is not counted, as it stays pending.
  return int(std::count_if(outcomes.begin(), outcomes.end(),
                           [](const Outcome& outcome) { return outcome.delivered || outcome.permanent; }));
}

void SyncStatusBatch::write(DatabaseService& database, const std::vector<Outcome>& outcomes) {
  // A plain transaction, without the shop-wide lock: while the lease holds, no other till writes these rows.
  database.db()->executor().transaction([&] {
    for (const Outcome& outcome : outcomes) {
      if (!outcome.delivered) {
        // The previous number of tries goes along with the permanent flag, and no sale or return
        // is touched.
        database.markFailed(outcome.id, outcome.retries, outcome.permanent);
        continue;
      }
      database.markSynced(outcome.id);
      database.markRecordSynced(outcome.action, outcome.recordId);
    }
  });
}

}  // namespace zivora::app
