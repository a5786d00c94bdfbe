// The sync queue's entries and their delivery outcome, and the sync lease between tills.
#include <QDebug>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/db_config.h"
#include "core/database/sync_queue_writer.h"
#include "core/database/table_statements.h"

namespace zivora {

namespace {

constexpr qint64 kLeaseMs = 240000;
constexpr qint64 kRetriesBeforeGivingUp = 10;

// Takes the lease when it is free, expired or already this owner's, in one statement so that of
// two tills asking at once only one gets the row back. The value "<owner>|<expiry ms>" splits at
// its last "|"; the owner part is compared as text, never as a pattern.
const QString kLeaseSql = QStringLiteral(
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value "
    "WHERE substring(settings.value from '^(.*)\\|') = ?3 OR substring(settings.value from '[^|]*$')::bigint < ?4 "
    "RETURNING key");

}  // namespace

void DatabaseService::addToSyncQueue(const QString& action, const JsonObject& payload) {
  SyncQueueWriter::append(*db(), action, payload);
}

std::vector<SyncQueueData> DatabaseService::getPendingSyncs() const {
  const std::shared_ptr<AppDatabase> database = db();
  return sql::select(*database, database->syncQueue(), QStringLiteral("WHERE status = ?"), {QStringLiteral("pending")});
}

void DatabaseService::markSynced(const QString& id) {
  const std::shared_ptr<AppDatabase> database = db();
  sql::update(*database, database->syncQueue(), SyncQueueCompanion{.status = QStringLiteral("synced")},
              QStringLiteral("id = ?"), {id});
}

void DatabaseService::markFailed(const QString& id, qint64 retries, bool permanent) {
  const qint64 count = retries + 1;
  const bool givenUp = permanent || count >= kRetriesBeforeGivingUp;
  const std::shared_ptr<AppDatabase> database = db();
  sql::update(
      *database, database->syncQueue(),
      SyncQueueCompanion{.status = givenUp ? QStringLiteral("error") : QStringLiteral("pending"), .retries = count},
      QStringLiteral("id = ?"), {id});
}

void DatabaseService::markRecordSynced(const QString& action, const std::optional<QString>& recordId) {
  if (!recordId) return;
  const std::shared_ptr<AppDatabase> database = db();
  if (action == QLatin1String("sale")) {
    sql::update(*database, database->sales(), SalesCompanion{.synced = true}, QStringLiteral("id = ?"), {*recordId});
  } else if (action == QLatin1String("return")) {
    sql::update(*database, database->returns(), ReturnsCompanion{.synced = true}, QStringLiteral("id = ?"),
                {*recordId});
  }
}

DatabaseService::SyncCounts DatabaseService::countSyncs() const {
  SyncCounts counts;
  const QString pending = QStringLiteral("pending");
  const QString failed = QStringLiteral("error");
  db()->executor().run(QStringLiteral("SELECT status, COUNT(*) FROM sync_queue WHERE status IN (?, ?) GROUP BY status"),
                       std::vector<SqlValue>{pending, failed}, [&](const ResultRow& row) {
                         (row.text(0) == pending ? counts.pending : counts.failed) = row.integer(1);
                       });
  return counts;
}

qint64 DatabaseService::requeueFailedSyncs() {
  const std::shared_ptr<AppDatabase> database = db();
  return sql::update(*database, database->syncQueue(),
                     SyncQueueCompanion{.status = QStringLiteral("pending"), .retries = qint64(0)},
                     QStringLiteral("status = ?"), {QStringLiteral("error")});
}

bool DatabaseService::tryLease(const QString& owner) {
  // A local file belongs to one till: there is nobody to share the synchronisation with.
  if (!DbConfig::load(store_)) return true;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  try {
    bool taken = false;
    db()->executor().run(kLeaseSql,
                         std::vector<SqlValue>{QStringLiteral("lease:zivora_sync"),
                                               owner + QLatin1Char('|') + QString::number(now + kLeaseMs), owner, now},
                         [&](const ResultRow&) { taken = true; });
    return taken;
  } catch (const std::exception& error) {
    qWarning().noquote() << QStringLiteral("[DB] Lease zivora_sync: ") + QString::fromUtf8(error.what());
    return true;
  }
}

}  // namespace zivora
