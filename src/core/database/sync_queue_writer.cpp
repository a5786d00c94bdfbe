/*
 * Turns each action and payload into a queue row, the JSON written out as text at that moment, and
 * inserts the rows together.
 */
#include "core/database/sync_queue_writer.h"

#include <QUuid>

#include "core/database/table_statements.h"

namespace zivora {

void SyncQueueWriter::append(const AppDatabase& database, const QString& action, const JsonObject& payload) {
  // Entry holds its payload by reference; the caller's object outlives this call, so nothing is
  // copied.
  append(database, {{action, payload}});
}

void SyncQueueWriter::append(const AppDatabase& database, const std::vector<Entry>& entries) {
  // One reading of the clock gives all the entries the same creation time.
  const QDateTime now = QDateTime::currentDateTime();
  std::vector<SyncQueueCompanion> rows;
  rows.reserve(entries.size());
  for (const Entry& entry : entries) {
    rows.push_back(SyncQueueCompanion::insert({.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                               .action = entry.action,
                                               .payload = QString::fromUtf8(entry.payload.toJson()),
                                               .createdAt = now}));
  }
  sql::insertAll(database, database.syncQueue(), rows);
}

}  // namespace zivora
