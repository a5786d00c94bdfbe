#include "core/database/sync_queue_writer.h"

#include <QUuid>

#include "core/database/table_statements.h"

namespace zivora {

void SyncQueueWriter::append(const AppDatabase& database, const QString& action, const JsonObject& payload) {
  sql::insert(database, database.syncQueue(),
              SyncQueueCompanion::insert({.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                          .action = action,
                                          .payload = QString::fromUtf8(payload.toJson()),
                                          .createdAt = QDateTime::currentDateTime()}));
}

}  // namespace zivora
