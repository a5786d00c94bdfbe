// Prepared statements of the executors: a bounded cache on both engines, and on PostgreSQL the
// one retry of a statement whose plan the server refuses (SQLSTATE 0A000).
#include <gtest/gtest.h>

#include "core/database/lru_cache.h"
#include "core/database/sqlite_executor.h"
#include "support/engine_fixture.h"

namespace zivora {
namespace {

using testing::Engine;

TEST(LruCache, ForgetsTheLeastRecentlyUsedEntryAndHandsItBack) {
  LruCache<QString, int> cache(2);
  EXPECT_FALSE(cache.insert(QStringLiteral("a"), 1));
  EXPECT_FALSE(cache.insert(QStringLiteral("b"), 2));
  ASSERT_TRUE(cache.find(QStringLiteral("a")));  // "b" is now the least recently used
  const auto evicted = cache.insert(QStringLiteral("c"), 3);
  ASSERT_TRUE(evicted);
  EXPECT_EQ(evicted->first, QStringLiteral("b"));
  EXPECT_EQ(evicted->second, 2);
  EXPECT_FALSE(cache.find(QStringLiteral("b")));
  EXPECT_EQ(cache.size(), 2u);

  cache.touch(*cache.find(QStringLiteral("a")));
  EXPECT_EQ(cache.insert(QStringLiteral("d"), 4)->first, QStringLiteral("c"));
  EXPECT_EQ(cache.take(QStringLiteral("a"))->second, 1);
  EXPECT_FALSE(cache.take(QStringLiteral("a")));
  EXPECT_EQ(cache.size(), 1u);
}

class PreparedStatementsTest : public testing::EngineTest {};

qint64 integerOf(SqlExecutor& executor, const QString& sql) {
  qint64 value = -1;
  executor.run(sql, {}, [&](const ResultRow& row) { value = row.integer(0); });
  return value;
}

TEST_P(PreparedStatementsTest, ManyDistinctStatementsKeepAtMostTheLimitPrepared) {
  const std::size_t limit =
      isSqlite() ? SqliteExecutor::kStatementLimit : PostgresExecutor::kPreparedStatementLimit;
  const int texts = int(2 * limit + 10);
  for (int i = 0; i < texts; ++i) {
    ASSERT_EQ(integerOf(executor(), QStringLiteral("SELECT %1").arg(i)), i);
  }
  // One prepared long ago was let go; it is prepared again when it comes back.
  EXPECT_EQ(integerOf(executor(), QStringLiteral("SELECT 0")), 0);
  if (!isSqlite()) {
    EXPECT_LE(integerOf(executor(), QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")), qint64(limit) + 1);
  }
}

ZIVORA_ON_BOTH_ENGINES(PreparedStatementsTest);

// A function whose calls are counted by a sequence (which no rollback undoes) and that the server
// refuses with 0A000 as long as the count has not passed a limit the test sets.
class PlanRefusalTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    admin_ = openSecondConnection();
    admin_->execute(QStringLiteral("CREATE SEQUENCE zt_calls"));
    admin_->execute(QStringLiteral("CREATE TABLE zt_limit (refused_up_to bigint NOT NULL)"));
    admin_->execute(QStringLiteral("INSERT INTO zt_limit VALUES (0)"));
    admin_->execute(QStringLiteral(
        "CREATE FUNCTION zt_probe() RETURNS bigint LANGUAGE plpgsql AS $$ DECLARE call bigint; BEGIN "
        "call := nextval('zt_calls'); "
        "IF call <= (SELECT refused_up_to FROM zt_limit) THEN "
        "RAISE EXCEPTION 'plan refused' USING ERRCODE = '0A000'; END IF; "
        "RETURN call; END $$"));
  }
  void TearDown() override {
    admin_->close();
    EngineTest::TearDown();
  }
  qint64 calls() {
    return integerOf(*admin_, QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM zt_calls"));
  }
  // The next `count` calls are refused.
  void refuseNext(qint64 count) {
    admin_->execute(QStringLiteral("UPDATE zt_limit SET refused_up_to = ?"), {calls() + count});
  }

 private:
  std::shared_ptr<SqlExecutor> admin_;
};

struct RefusalCase {
  const char* name;
  bool preparedBefore;  // the statement comes from the cache
  bool inTransaction;
  qint64 refusals;      // how many calls in a row the server refuses
  qint64 expectedCalls;
  bool succeeds;
};

TEST_P(PlanRefusalTest, OnlyAStatementFromTheCacheIsPreparedAgainAndOnlyOnceOutsideATransaction) {
  const RefusalCase cases[] = {
      {"fresh statement refused", false, false, 100, 1, false},
      {"cached statement refused once", true, false, 1, 2, true},
      {"cached statement refused again when prepared anew", true, false, 100, 2, false},
      {"cached statement refused inside a transaction", true, true, 1, 1, false},
  };
  const QString probe = QStringLiteral("SELECT zt_probe()");
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A text of its own per case, so that only the cases that ask for it find it prepared.
    const QString sql = probe + QStringLiteral(" -- %1").arg(QLatin1String(c.name));
    if (c.preparedBefore) executor().execute(sql);
    refuseNext(c.refusals);
    const qint64 before = calls();
    if (c.inTransaction) executor().begin();
    bool succeeded = true;
    try {
      executor().execute(sql);
    } catch (const SqlError& error) {
      succeeded = false;
      EXPECT_EQ(error.engineCode(), QStringLiteral("0A000"));
    }
    if (c.inTransaction) executor().rollback();
    EXPECT_EQ(calls() - before, c.expectedCalls);
    EXPECT_EQ(succeeded, c.succeeds);
    refuseNext(0);
    // The session goes on, with a plan the server accepts.
    EXPECT_NO_THROW(executor().execute(sql));
  }
}

INSTANTIATE_TEST_SUITE_P(Postgres, PlanRefusalTest, ::testing::Values(Engine::Postgres), testing::engineName);

}  // namespace
}  // namespace zivora
