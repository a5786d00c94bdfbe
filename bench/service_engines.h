// The engines a benchmark's DatabaseService opens: a SQLite file in a folder kept for the run, or a PostgreSQL
// database given by its connection keywords.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "core/database/database_service.h"
#include "core/database/postgres_executor.h"
#include "core/database/sqlite_executor.h"

namespace zivora::bench {

// Removed when the program ends.
inline QTemporaryDir& sqliteDir() {
  static QTemporaryDir dir;
  return dir;
}

inline DatabaseService::ExecutorFactory sqliteFile(const char* name) {
  const QString path = sqliteDir().filePath(QLatin1String(name));
  return [path](const LocalStore&) { return std::make_shared<SqliteExecutor>(path); };
}

inline DatabaseService::ExecutorFactory postgresOf(const PostgresConnectionParams& params) {
  return [params](const LocalStore&) { return std::make_shared<PostgresExecutor>(params); };
}

}  // namespace zivora::bench
