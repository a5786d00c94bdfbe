#pragma once

#include <QString>
#include <memory>

#include "core/database/postgres_executor.h"

namespace zivora {

class DbConfig;
class LocalStore;

// The till's station name: the local store key `cash_station_name`, "Caisse 1" when absent.
QString stationName(const LocalStore& store);

// libpq keywords for a configuration: a TCP endpoint, the application name "Zivora Pro - <station>"
// that lets other tills list this one, TLS when the server offers it, and the connect time-out.
PostgresConnectionParams postgresConnectionParams(const DbConfig& config, const QString& station,
                                                  const PostgresTimeouts& timeouts = {});

std::shared_ptr<SqlExecutor> createPostgresExecutor(const DbConfig& config, const QString& station,
                                                    const PostgresTimeouts& timeouts = {});

// The executor of the stored choice: the PostgreSQL server of `pg_config`, else the local SQLite
// file. Connects to nothing: the first statement opens the file or the session.
std::shared_ptr<SqlExecutor> createExecutor(const LocalStore& store);

}  // namespace zivora
