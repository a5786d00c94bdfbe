// Two tills opening one shared PostgreSQL database at the same moment, new or older: both open it,
// and it ends at the current schema once.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <latch>

#include "core/database/schema_migrator.h"
#include "support/old_schema.h"
#include "support/printers.h"
#include "support/scratch_database.h"
#include "support/schema_probe.h"
#include "support/statement_log.h"

namespace zivora {
namespace {

struct OpeningCase {
  const char* name;
  int version;  // 0: a database nothing was created in yet
};

// The failure of the till's first statement, empty when it ran.
std::string firstStatement(SqlExecutor& till, std::latch& start) {
  start.arrive_and_wait();
  try {
    till.execute(QStringLiteral("SELECT 1"));
    return {};
  } catch (const std::exception& error) {
    return error.what();
  }
}

TEST(SharedDatabaseOpening, TwoTillsOpeningAFreshOrOlderDatabaseAtOnceBothSucceed) {
  const OpeningCase cases[] = {{"fresh", 0}, {"version 22", 22}, {"version 26", 26}};
  constexpr int kRounds = 3;
  for (const OpeningCase& c : cases) {
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE(::testing::Message() << c.name << ", round " << round);
      const test::ScratchDatabase database(testing::Engine::Postgres);
      if (c.version > 0) test::buildOldSchema(*database.connect(), c.version);
      const std::shared_ptr<SqlExecutor> first = database.connect();
      const std::shared_ptr<SqlExecutor> second = database.connect();
      SchemaMigrator::install(*first);
      SchemaMigrator::install(*second);

      std::latch start(2);
      auto firstOpening = std::async(std::launch::async, [&] { return firstStatement(*first, start); });
      auto secondOpening = std::async(std::launch::async, [&] { return firstStatement(*second, start); });
      EXPECT_EQ(firstOpening.get(), "");
      EXPECT_EQ(secondOpening.get(), "");

      EXPECT_EQ(test::storedSchemaVersion(*first), AppDatabase::schemaVersion);
      const AppDatabase schema(first);
      EXPECT_EQ(test::missingCurrentColumns(*first, schema), QStringList());
      first->close();
      second->close();
    }
  }
}

// An up-to-date database opens without the opening lock: a till is not held by another opening
// that holds it (an upgrade at another till, or one waiting on a slow network).
TEST(SharedDatabaseOpening, AnUpToDateDatabaseOpensWithoutWaitingForTheOpeningLock) {
  using namespace std::chrono_literals;
  const test::ScratchDatabase database(testing::Engine::Postgres, test::ScratchDatabase::Contents::Migrated);
  const std::shared_ptr<SqlExecutor> holder = database.connect();
  holder->execute(QStringLiteral("SELECT pg_advisory_lock(?)"), {SchemaMigrator::kOpeningLockKey});
  const std::shared_ptr<SqlExecutor> till = database.connect();
  SchemaMigrator::install(*till);

  std::latch start(1);
  auto opening = std::async(std::launch::async, [&] { return firstStatement(*till, start); });
  const bool openedWhileHeld = opening.wait_for(20s) == std::future_status::ready;
  holder->execute(QStringLiteral("SELECT pg_advisory_unlock(?)"), {SchemaMigrator::kOpeningLockKey});
  EXPECT_TRUE(openedWhileHeld);
  EXPECT_EQ(opening.get(), "");
  EXPECT_EQ(test::storedSchemaVersion(*till), AppDatabase::schemaVersion);
}

// Every start of a till opens the database, and on a slow shop network each query is a trip the till waits for: an
// up-to-date database is checked in one.
TEST(SharedDatabaseOpening, AnUpToDateDatabaseIsCheckedInOneQuery) {
  const test::ScratchDatabase database(testing::Engine::Postgres, test::ScratchDatabase::Contents::Migrated);
  const auto till = std::make_shared<test::StatementLog>(database.connect());
  SchemaMigrator::install(*till);
  till->execute(QStringLiteral("SELECT 1"));
  EXPECT_EQ(till->statements().size(), 2) << till->statements().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(test::storedSchemaVersion(*till), AppDatabase::schemaVersion);
}

}  // namespace
}  // namespace zivora
