/*
 * Chooses the database a till works on and builds its executor. `createExecutor` loads the stored
 * configuration: without one it returns a SQLite executor on the local file, otherwise it adds the
 * station name and goes through `createPostgresExecutor`, which turns both into libpq parameters.
 */
#include "core/database/executor_factory.h"

#include <QDebug>
#include <QJsonValue>

#include "core/database/db_config.h"
#include "core/database/sqlite_executor.h"
#include "core/services/local_store.h"
#include "core/services/platform_paths.h"
#include "core/utils/clipped_text.h"

namespace zivora {

QString stationName(const LocalStore& store) {
  const QJsonValue value = store.value(QStringLiteral("cash_station_name"));
  // A stored value that isn't a string, such as a number, also gives the default name.
  return value.isString() ? value.toString() : QStringLiteral("Caisse 1");
}

PostgresConnectionParams postgresConnectionParams(const DbConfig& config, const QString& station,
                                                  const PostgresTimeouts& timeouts) {
  // Values are passed as UTF-8 bytes, numbers included. libpq counts `connect_timeout` in whole
  // seconds, so the division drops the rest: 4500 milliseconds become "4".
  return {
      {"host", config.host().toUtf8()},
      {"port", QByteArray::number(config.port())},
      {"dbname", config.database().toUtf8()},
      {"user", config.username().toUtf8()},
      {"password", config.password().toUtf8()},
      {"application_name", ("Zivora Pro - " + station).toUtf8()},
      {"sslmode", "prefer"},
      {"connect_timeout", QByteArray::number(qint64(timeouts.connect.count() / 1000))},
  };
}

std::shared_ptr<SqlExecutor> createPostgresExecutor(const DbConfig& config, const QString& station,
                                                    const PostgresTimeouts& timeouts) {
  // The time-outs go in twice: the connect limit inside the parameters, and the whole set for the
  // executor itself.
  return std::make_shared<PostgresExecutor>(postgresConnectionParams(config, station, timeouts), timeouts);
}

std::shared_ptr<SqlExecutor> createExecutor(const LocalStore& store) {
  const std::optional<DbConfig> config = DbConfig::load(store);
  if (!config) {
    qInfo().noquote() << "[DB] No PG config found, using SQLite fallback";
    return std::make_shared<SqliteExecutor>(PlatformPaths::localDatabaseFile());
  }
  // The log line names the host, port and database, but leaves out the user name and password.
  qInfo().noquote() << QStringLiteral("[DB] Using PostgreSQL: %1:%2/%3")
                           .arg(clippedText(config->host()))
                           .arg(config->port())
                           .arg(clippedText(config->database()));
  return createPostgresExecutor(*config, stationName(store));
}

}  // namespace zivora
