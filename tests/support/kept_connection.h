// A till's data-access service whose PostgreSQL connection the test keeps, to count the trips it makes to the server.
#pragma once

#include <memory>

#include "core/database/database_service.h"
#include "core/database/executor_factory.h"
#include "core/database/postgres_executor.h"

namespace zivora::test {

// Opens the configured database as a till does and hands its connection to `connection` (none on SQLite).
inline DatabaseService::ExecutorFactory keepingConnection(std::shared_ptr<PostgresExecutor>& connection) {
  return [&connection](const LocalStore& local) {
    std::shared_ptr<SqlExecutor> made = createExecutor(local);
    connection = std::dynamic_pointer_cast<PostgresExecutor>(made);
    return made;
  };
}

}  // namespace zivora::test
