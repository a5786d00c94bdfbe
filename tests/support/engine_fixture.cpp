/*
 * Builds the scratch database, one connection and the database object over it before each test.
 */
#include "support/engine_fixture.h"

namespace zivora::testing {

void EngineTest::SetUp() {
  ASSERT_NO_THROW(scratch_.emplace(engine()));
  executor_ = scratch_->connect();
  database_ = std::make_unique<AppDatabase>(executor_);
}

void EngineTest::TearDown() {
  // Taken down in reverse; the executor is null when SetUp stopped at the scratch database.
  database_.reset();
  if (executor_) executor_->close();
  executor_.reset();
  scratch_.reset();
}

std::shared_ptr<SqlExecutor> EngineTest::openSecondConnection() const { return scratch_->connect(); }

std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace zivora::testing
