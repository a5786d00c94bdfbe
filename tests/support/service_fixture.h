// A DatabaseService over a temporary local store, using the SQLite file of a temporary data folder
// or a fresh PostgreSQL database stored as the till's configuration.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/database/database_service.h"
#include "core/services/local_store.h"
#include "support/scratch_database.h"

namespace zivora::test {

class ServiceTest : public ::testing::TestWithParam<testing::Engine> {
 protected:
  // A PostgreSQL database that starts `contents` (empty: its first opening creates the schema).
  explicit ServiceTest(ScratchDatabase::Contents contents = ScratchDatabase::Contents::Empty) : contents_(contents) {}

  void SetUp() override;
  void TearDown() override;

  bool isSqlite() const { return GetParam() == testing::Engine::Sqlite; }
  LocalStore& store() { return *store_; }
  DatabaseService& service() { return *service_; }
  // Every value isReadyChanged carried, in order.
  std::vector<bool> readyChanges() const;
  // The till's PostgreSQL database (PostgreSQL runs only).
  const ScratchDatabase& postgres() const { return *postgres_; }
  // A connection of its own to the till's database, reached without the service, as an older
  // version of the program or an administrator would.
  std::shared_ptr<SqlExecutor> connectDirectly() const;

  // The clock service() reads, on its database threads too; the computer's when none is given. Set before SetUp,
  // in the test's constructor, by a test that reads the service's day.
  DatabaseService::Clock serviceClock;

 private:
  ScratchDatabase::Contents contents_;
  QTemporaryDir storeDir_;
  QTemporaryDir dataDir_;
  std::optional<QByteArray> previousDataHome_;
  std::unique_ptr<ScratchDatabase> postgres_;
  std::unique_ptr<LocalStore> store_;
  std::unique_ptr<DatabaseService> service_;
  mutable std::mutex changesMutex_;
  std::vector<bool> readyChanges_;
};

}  // namespace zivora::test
