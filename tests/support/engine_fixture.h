// A test run once per engine over its own scratch database, with the executor and the database object on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/database/app_database.h"
#include "core/database/sql_executor.h"
#include "support/scratch_database.h"

namespace zivora::testing {

// A test that runs once per engine on a fresh, empty database: a temporary SQLite file, or a new
// PostgreSQL database on the ZIVORA_TEST_PG server, dropped afterwards.
class EngineTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override;
  void TearDown() override;

  Engine engine() const { return GetParam(); }
  bool isSqlite() const { return engine() == Engine::Sqlite; }
  SqlExecutor& executor() { return *executor_; }
  std::shared_ptr<SqlExecutor> sharedExecutor() { return executor_; }
  AppDatabase& database() { return *database_; }
  // Another connection to the same database, as a second till would have.
  std::shared_ptr<SqlExecutor> openSecondConnection() const;

 private:
  std::optional<test::ScratchDatabase> scratch_;
  std::shared_ptr<SqlExecutor> executor_;
  std::unique_ptr<AppDatabase> database_;
};

std::string engineName(const ::testing::TestParamInfo<Engine>& info);

}  // namespace zivora::testing

// Runs every TEST_P of the suite on SQLite and on PostgreSQL.
#define ZIVORA_ON_BOTH_ENGINES(Suite)                                                                         \
  INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                     \
                           ::testing::Values(::zivora::testing::Engine::Sqlite, ::zivora::testing::Engine::Postgres), \
                           ::zivora::testing::engineName)
