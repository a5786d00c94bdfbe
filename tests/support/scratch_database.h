// A fresh, empty database for one test on either engine: a temporary SQLite file, or a new
// PostgreSQL database on the ZIVORA_TEST_PG server, dropped afterwards.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "core/database/db_config.h"
#include "support/engine_fixture.h"

namespace zivora::test {

class ScratchDatabase {
 public:
  explicit ScratchDatabase(testing::Engine engine);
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
