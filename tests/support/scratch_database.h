// A database of its own for one test on either engine: a temporary SQLite file, or a new PostgreSQL database on the
// ZIVORA_TEST_PG server, dropped afterwards; empty, or already at the current schema.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "core/database/db_config.h"
#include "core/database/postgres_executor.h"
#include "core/database/sql_executor.h"

namespace zivora::testing {

enum class Engine { Sqlite, Postgres };

// The connection keywords of the test server named by ZIVORA_TEST_PG, with `dbname` replaced.
// Fails the test (it never skips) when the variable is not set.
PostgresConnectionParams testServerParams(const QByteArray& database = {});

}  // namespace zivora::testing

namespace zivora::test {

class ScratchDatabase {
 public:
  // PostgreSQL only: a migrated database is a copy of a template that the first test of the run to
  // ask migrates, under an advisory lock, so that shards running at once share it; its name carries
  // a fingerprint of the schema, so that a changed schema never meets an old template. A SQLite
  // file is made empty at the first connection.
  enum class Contents { Empty, Migrated };

  explicit ScratchDatabase(testing::Engine engine, Contents contents = Contents::Empty);
  ~ScratchDatabase();
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

  // A new connection of its own, as another till or another opening would have.
  std::shared_ptr<SqlExecutor> connect() const;
  // PostgreSQL only: the configuration a till stores to use this database.
  DbConfig config() const;

 private:
  testing::Engine engine_;
  QTemporaryDir dir_;
  QByteArray pgDatabase_;
};

}  // namespace zivora::test
