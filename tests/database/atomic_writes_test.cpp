// Locked write blocks between tills: all or nothing, nested blocks, and on PostgreSQL a second
// till that waits for the first till's block to commit.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <thread>

#include "core/database/atomic_writes.h"
#include "core/database/table_statements.h"
#include "support/engine_fixture.h"

namespace zivora {
namespace {

class AtomicWritesTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (HasFatalFailure()) return;
    database().createAllTables();
  }
  qint64 settingsCount(const AppDatabase& db) {
    qint64 count = 0;
    db.executor().run(QStringLiteral("SELECT COUNT(*) FROM settings"), {},
                      [&](const ResultRow& row) { count = row.integer(0); });
    return count;
  }
  void put(const AppDatabase& db, const char* key) {
    sql::insert(db, db.settings(), SettingsCompanion::insert({.key = key, .value = "1"}));
  }
};

TEST_P(AtomicWritesTest, AFailureUndoesTheBlockAndANestedFailureOnlyItsOwnWrites) {
  EXPECT_THROW(AtomicWrites::atomically(database(), [&] {
    put(database(), "a");
    throw std::runtime_error("after the first write");
  }),
               std::runtime_error);
  EXPECT_EQ(settingsCount(database()), 0);

  const QString result = AtomicWrites::atomically(database(), [&] {
    put(database(), "outer");
    try {
      AtomicWrites::atomically(database(), [&] {
        put(database(), "inner");
        throw std::runtime_error("inner step failed");
      });
    } catch (const std::runtime_error&) {
    }
    return QStringLiteral("done");
  });
  EXPECT_EQ(result, QStringLiteral("done"));
  EXPECT_EQ(settingsCount(database()), 1);
}

TEST_P(AtomicWritesTest, ASecondTillWaitsForTheFirstTillsBlock) {
  const auto secondExecutor = openSecondConnection();
  const AppDatabase second(secondExecutor);

  std::atomic<bool> firstHoldsLock{false};
  std::thread first([&] {
    AtomicWrites::atomically(database(), [&] {
      put(database(), "first");
      // A block's writes wait for its first answer, which comes with the lock held.
      settingsCount(database());
      firstHoldsLock = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
    });
  });
  while (!firstHoldsLock) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  QElapsedTimer waited;
  waited.start();
  const qint64 seen = AtomicWrites::atomically(second, [&] { return settingsCount(second); });
  first.join();
  // On SQLite the file's write lock does what the advisory lock does on the server.
  EXPECT_EQ(seen, 1) << "the second block starts after the first committed";
  EXPECT_GE(waited.elapsed(), 250);
}

ZIVORA_ON_BOTH_ENGINES(AtomicWritesTest);

}  // namespace
}  // namespace zivora
