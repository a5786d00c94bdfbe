/*
 * Keeps the till's one open database and routes each setting to the local store or the shared
 * table. `initDb` takes the current database out under the mutex; `open` then closes it and builds
 * the next with the lock released, and `endOpening` hands the outcome to the threads waiting in
 * `awaitOpening`. Operations work on their own shared pointer from `db()`, so a reopening never
 * frees the object under them, though it does close its executor.
 */
#include "core/database/database_service.h"

#include <libpq-fe.h>

#include <QDebug>
#include <QJsonValue>
#include <algorithm>
#include <thread>
#include <typeinfo>

#include "core/database/app_database.h"
#include "core/database/database_not_open.h"
#include "core/database/db_config.h"
#include "core/database/dropped_sessions.h"
#include "core/database/executor_factory.h"
#include "core/database/schema_migrator.h"
#include "core/database/settings_keys.h"
#include "core/database/table_statements.h"
#include "core/services/local_store.h"
#include "core/utils/clipped_text.h"

namespace zivora {

namespace {

using namespace std::chrono_literals;

// Part of the keys in the local store: changing it would leave the values already kept there
// unread.
const QString stationSettingPrefix = QStringLiteral("station_setting_");
// The LIKE pattern in `connectedStations` spells this prefix out again, so the two must change
// together.
const QString applicationNamePrefix = QStringLiteral("Zivora Pro - ");

}  // namespace

DatabaseService::DatabaseService(LocalStore& store, ExecutorFactory executorFactory, Clock clock, QObject* parent)
    : QObject(parent),
      store_(store),
      createExecutor_(executorFactory ? std::move(executorFactory) : ExecutorFactory(&createExecutor)),
      clock_(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime)),
      droppedSessions_(std::make_shared<DroppedSessions>(&store_)) {
  qInfo().noquote() << "[DB] DatabaseService started; the database opens at its first use";
}

DatabaseService::~DatabaseService() {
  if (!db_) return;
  // An exception leaving a destructor would end the process, so a failing close is swallowed.
  try {
    db_->executor().close();
  } catch (...) {
  }
}

std::optional<QString> DatabaseService::initDb() {
  std::unique_lock lock(mutex_);
  if (opening_) {
    qInfo().noquote() << "[DB] initDb already in progress, waiting...";
    if (awaitOpening(lock)->failure) return QStringLiteral("initDb failed");
    return std::nullopt;
  }
  opening_ = std::make_shared<Opening>();
  qInfo().noquote() << "[DB] initDb started";
  // Operations that arrive during the reopening find no database rather than the closing one.
  std::shared_ptr<AppDatabase> previous = std::move(db_);
  // `ready_` falls under the same lock that empties `db_`: `isOpenOnChosenDatabase` dereferences
  // `db_` on the strength of `ready_` alone.
  const bool wasReady = std::exchange(ready_, false);
  // The mutex is not recursive: a directly connected slot that calls `isReady` would deadlock if
  // the signal were emitted under it.
  lock.unlock();
  if (wasReady) emit isReadyChanged(false);
  return open(std::move(previous));
}

std::optional<QString> DatabaseService::open(std::shared_ptr<AppDatabase> previous) {
  try {
    if (previous) {
      qInfo().noquote() << "[DB] Closing existing connection...";
      // A failure to close the old connection must not keep the new database from opening.
      try {
        previous->executor().close();
      } catch (...) {
      }
      previous.reset();
    }
    qInfo().noquote() << "[DB] Creating AppDatabase...";
    // Settings read ahead came from the previous database and must not answer for the next one.
    settingsReadAhead_.forget();
    // Read before the executor is built: if the choice changes in between, `openedOn_` keeps the
    // earlier one and `isOpenOnChosenDatabase` answers false.
    std::optional<DbConfig> chosen = DbConfig::load(store_);
    std::shared_ptr<SqlExecutor> executor = createExecutor_(store_);
    executor->shareDroppedSessions(droppedSessions_);
    SchemaMigrator::install(*executor);
    auto database = std::make_shared<AppDatabase>(std::move(executor));
    {
      // Published in one locked step, so no thread sees the new database with the old choice or
      // the old shop zone.
      std::lock_guard lock(mutex_);
      db_ = std::move(database);
      openedOn_ = std::move(chosen);
      shopTimeZone_.reset();
      ready_ = true;
    }
    emit isReadyChanged(true);
    qInfo().noquote() << "[DB] AppDatabase created successfully";
    endOpening(nullptr);
    return std::nullopt;
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    qWarning().noquote() << "[DB] initDb failed: " + clippedText(text);
    // C++ keeps no stack trace; the error's type is what there is to tell.
    qWarning().noquote() << "[DB] Stack: " + QString::fromLatin1(typeid(error).name());
    // Keeps the exception itself, so that `ensureDbReady` rethrows it with its own type, not just
    // its text.
    endOpening(std::current_exception());
    return text;
  }
}

// Must run once on each way out of `open`, or waiters would sleep forever and later `initDb` calls
// would join them. Resetting `opening_` loses nothing, since each waiter holds its own pointer to
// the outcome.
void DatabaseService::endOpening(std::exception_ptr failure) {
  std::lock_guard lock(mutex_);
  opening_->failure = std::move(failure);
  opening_->done = true;
  opening_.reset();
  openingEnded_.notify_all();
}

// Waits on the `done` flag of the opening it copied, not on `opening_` being empty: if another
// opening starts before this thread wakes, it still returns with the outcome it waited for. The
// wait releases the mutex and holds it again on return.
std::shared_ptr<DatabaseService::Opening> DatabaseService::awaitOpening(std::unique_lock<std::mutex>& lock) const {
  std::shared_ptr<Opening> opening = opening_;
  openingEnded_.wait(lock, [&] { return opening->done; });
  return opening;
}

bool DatabaseService::isReady() const {
  std::lock_guard lock(mutex_);
  return ready_;
}

bool DatabaseService::isOpenOnChosenDatabase() const {
  std::optional<DbConfig> chosen = DbConfig::load(store_);
  std::lock_guard lock(mutex_);
  return ready_ && openedOn_ == chosen && !db_->executor().openingFailed();
}

void DatabaseService::ensureDbReady() {
  std::unique_lock lock(mutex_);
  if (ready_) return;
  if (opening_) {
    if (const std::exception_ptr failure = awaitOpening(lock)->failure) std::rethrow_exception(failure);
    // Checked again because another reopening may have begun before this thread got the lock back.
    if (ready_) return;
  }
  // Sleeping with the mutex held would stall every other caller. After the pause it returns even
  // if nothing has opened, and `db()` then throws.
  lock.unlock();
  std::this_thread::sleep_for(100ms);
}

std::shared_ptr<AppDatabase> DatabaseService::db() const {
  std::lock_guard lock(mutex_);
  if (!db_) throw DatabaseNotOpen();
  return db_;
}

std::optional<QString> DatabaseService::getSetting(const QString& key) const {
  const QHash<QString, QString> values = getSettings({key});
  const auto found = values.constFind(key);
  if (found == values.cend()) return std::nullopt;
  return *found;
}

QHash<QString, QString> DatabaseService::getSettings(const QStringList& keys) const {
  QHash<QString, QString> values;
  QStringList shared;
  for (const QString& key : keys) {
    const SettingScope scope = settingScope(key);
    // A till's own value wins; without a local string, a till-only key is left out of the result
    // and the others fall through to the shared query.
    if (scope != SettingScope::Shop) {
      const QJsonValue local = store_.value(stationSettingPrefix + key);
      if (local.isString()) {
        values.insert(key, local.toString());
        continue;
      }
      if (scope == SettingScope::TillOnly) continue;
    }
    shared << key;
  }
  // Returning before `db()` lets keys answered locally work with no database open.
  if (shared.isEmpty()) return values;
  const std::shared_ptr<AppDatabase> database = db();
  const std::optional<QHash<QString, QString>> ahead =
      settingsReadAhead_.answer(shared, database->executor(), [&] { return database->getAllSettings(); });
  values.insert(ahead ? *ahead : database->getSettings(shared));
  return values;
}

void DatabaseService::setSetting(const QString& key, const QString& value) {
  if (settingScope(key) != SettingScope::Shop) {
    store_.setValue(stationSettingPrefix + key, value);
    return;
  }
  // The read-ahead is told only once the save has succeeded; a save that throws leaves it
  // untouched.
  db()->saveSetting(key, value);
  settingsReadAhead_.written(key);
}

void DatabaseService::deleteSettingHolding(const QString& key, const QString& value) {
  const std::shared_ptr<AppDatabase> database = db();
  // The comparison sits in the statement itself, so no other till's change can slip in between a
  // check and the delete. It acts on the shared row whatever the key's scope.
  sql::deleteWhere(*database, database->settings(), QStringLiteral(R"("key" = ? AND "value" = ?)"), {key, value});
  settingsReadAhead_.written(key);
}

void DatabaseService::replaceSettingHolding(const QString& key, const QString& held, const QString& value) {
  const std::shared_ptr<AppDatabase> database = db();
  SettingsCompanion change;
  change.value = value;
  // If `held` is "A" but the row now reads "B", no row matches and "B" stays.
  sql::update(*database, database->settings(), change, QStringLiteral(R"("key" = ? AND "value" = ?)"), {key, held});
  settingsReadAhead_.written(key);
}

void DatabaseService::readSettingsAhead() { settingsReadAhead_.want(); }

int DatabaseService::getLowStockThreshold() const {
  return lowStockThresholdOf(getSetting(QStringLiteral("low_stock_threshold")).value_or(QString()));
}

int DatabaseService::lowStockThresholdOf(const QString& stored) {
  bool ok = false;
  // An empty text or "2.5" fails to parse and gives 5, while "0" and "-3" parse and are returned
  // as they are.
  const int threshold = stored.toInt(&ok);
  return ok ? threshold : 5;
}

void DatabaseService::setLowStockThreshold(int threshold) {
  setSetting(QStringLiteral("low_stock_threshold"), QString::number(threshold));
}

std::optional<QString> DatabaseService::testPgConnection(const DbConfig& config) {
  // The till session's endpoint and TLS mode, without an application name, and one bound for the
  // whole attempt.
  PostgresTimeouts timeouts;
  timeouts.connect = timeouts.connectBound();
  PostgresConnectionParams params = postgresConnectionParams(config, QString(), timeouts);
  // `connectedStations` recognises tills by this parameter.
  std::erase_if(params, [](const auto& param) { return param.first == "application_name"; });
  std::vector<const char*> keywords;
  std::vector<const char*> values;
  // These pointers lead into the byte arrays of `params`, which must stay unchanged until the
  // connection call returns.
  for (const auto& [keyword, value] : params) {
    keywords.push_back(keyword.constData());
    values.push_back(value.constData());
  }
  // libpq takes no count: it reads the arrays up to the null keyword.
  keywords.push_back(nullptr);
  values.push_back(nullptr);

  PGconn* connection = PQconnectdbParams(keywords.data(), values.data(), 0);
  std::optional<QString> failure;
  // The message belongs to the connection, so it is copied before `PQfinish`, which a failed
  // connection needs as well.
  if (PQstatus(connection) != CONNECTION_OK) failure = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
  PQfinish(connection);
  return failure;
}

QStringList DatabaseService::connectedStations() const {
  if (!DbConfig::load(store_)) return {};
  try {
    const std::shared_ptr<AppDatabase> database = db();
    QStringList names;
    database->executor().run(
        QStringLiteral("SELECT DISTINCT application_name AS n FROM pg_stat_activity "
                       "WHERE application_name LIKE 'Zivora Pro - %' AND datname = current_database()"),
        {}, [&](const ResultRow& row) {
          QString name = row.text(row.indexOf(u"n"));
          const qsizetype prefix = name.indexOf(applicationNamePrefix);
          // "Zivora Pro - Till 2" becomes "Till 2".
          if (prefix >= 0) name.remove(prefix, applicationNamePrefix.size());
          names << name;
        });
    std::sort(names.begin(), names.end());
    return names;
  } catch (...) {
    // Also reached when no database is open, as `db()` throws inside the block.
    return {};
  }
}

// Returns a copy made under the lock, so a later change from another thread does not affect the
// caller's value.
std::optional<QString> DatabaseService::activeCashSessionId() const {
  std::lock_guard lock(mutex_);
  return activeCashSessionId_;
}

void DatabaseService::setActiveCashSessionId(std::optional<QString> id) {
  std::lock_guard lock(mutex_);
  activeCashSessionId_ = std::move(id);
}

}  // namespace zivora
