// Opening the database through the service: readiness, reopening, one opening at a time, and what
// every operation does while nothing is open.
#include "core/database/database_service.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <condition_variable>
#include <future>
#include <thread>

#include "core/database/app_database.h"
#include "core/database/db_config.h"
#include "core/database/sqlite_executor.h"
#include "core/services/platform_paths.h"
#include "core/utils/state_error.h"
#include "support/schema_probe.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/service_fixture.h"

namespace zivora {
namespace {

using namespace std::chrono_literals;
using test::ServiceTest;

// Passes only if the call throws a StateError with exactly this message. Any other exception
// leaves the helper and fails the test.
void expectNotInitialized(const std::function<void()>& call) {
  try {
    call();
    ADD_FAILURE() << "the call reached a database";
  } catch (const StateError& error) {
    EXPECT_STREQ(error.what(), "Database not initialized");
  }
}

// Asks the server over a separate connection, so the count does not rely on what the service says
// about itself. Filtering by both application name and database keeps out sessions that other
// databases have under the same name.
qint64 tillSessions(const DbConfig& config, const QString& applicationName) {
  qint64 sessions = 0;
  PostgresExecutor admin(testing::testServerParams());
  admin.run(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ? AND datname = ?"),
            std::vector<SqlValue>{applicationName, config.database()},
            [&](const ResultRow& row) { sessions = row.integer(0); });
  return sessions;
}

TEST_P(ServiceTest, NothingReachesTheDatabaseBeforeItIsOpened) {
  EXPECT_FALSE(service().isReady());
  expectNotInitialized([&] { service().db(); });
  expectNotInitialized([&] { service().getSetting(QStringLiteral("shop_name")); });
  expectNotInitialized([&] { service().setSetting(QStringLiteral("shop_name"), QStringLiteral("Boutique")); });
  expectNotInitialized([&] { service().getLowStockThreshold(); });
  expectNotInitialized([&] { service().setLowStockThreshold(3); });
  // Unlike the calls above, this one answers with an empty list while nothing is open.
  EXPECT_EQ(service().connectedStations(), QStringList());

  QElapsedTimer timer;
  timer.start();
  // With no opening under way it waits about 100 ms and returns without throwing or opening
  // anything. The lower limit of 95 leaves room for timer rounding, the upper one for a slow
  // machine.
  service().ensureDbReady();
  EXPECT_GE(timer.elapsed(), 95);
  EXPECT_LT(timer.elapsed(), 2000);
  EXPECT_FALSE(service().isReady());
}

TEST_P(ServiceTest, InitDbOpensWithoutConnectingAndTheFirstStatementMigrates) {
  const QString engineLine =
      isSqlite() ? QStringLiteral("[DB] No PG config found, using SQLite fallback")
                 : QStringLiteral("[DB] Using PostgreSQL: %1:%2/%3")
                       .arg(postgres().config().host())
                       .arg(postgres().config().port())
                       .arg(postgres().config().database());
  // The local file appears, or the till's session connects, at the first statement only.
  const auto connected = [&] {
    // Looks from the outside, at the file on disk or the server's list of sessions, so that the
    // check itself does not send a statement through the service and cause the connection it looks
    // for.
    return isSqlite() ? QFile::exists(PlatformPaths::localDatabaseFile())
                      : tillSessions(postgres().config(), QStringLiteral("Zivora Pro - Caisse 1")) == 1;
  };

  test::LogCapture log;
  EXPECT_EQ(service().initDb(), std::nullopt);
  EXPECT_TRUE(service().isReady());
  EXPECT_EQ(readyChanges(), std::vector<bool>{true});
  // Compares the whole list, so a missing, extra or misplaced line fails as well.
  EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DB] ")),
            (QStringList{QStringLiteral("[DB] initDb started"), QStringLiteral("[DB] Creating AppDatabase..."), engineLine,
                         QStringLiteral("[DB] AppDatabase created successfully")}));
  EXPECT_FALSE(connected());

  // The first statement: it finds no such setting, but the connection and the current schema
  // version must be there afterwards.
  EXPECT_EQ(service().getSetting(QStringLiteral("shop_name")), std::nullopt);
  EXPECT_TRUE(connected());
  EXPECT_EQ(test::storedSchemaVersion(service().db()->executor()), AppDatabase::schemaVersion);
  if (isSqlite()) {
    EXPECT_EQ(service().connectedStations(), QStringList());
  }
}

TEST_P(ServiceTest, ALaterCallClosesTheOpenDatabaseAndOpensItAgain) {
  ASSERT_EQ(service().initDb(), std::nullopt);
  service().setSetting(QStringLiteral("shop_name"), QStringLiteral("Boutique"));
  service().setActiveCashSessionId(QStringLiteral("session-1"));
  // Holding on to the first database keeps its memory in use, so the new one cannot get the same
  // address and the comparison below means something.
  const std::shared_ptr<AppDatabase> first = service().db();

  test::LogCapture log;
  EXPECT_EQ(service().initDb(), std::nullopt);
  EXPECT_NE(service().db(), first);
  EXPECT_EQ(log.count(QStringLiteral("[DB] Closing existing connection...")), 1);
  // The false in the middle shows that listeners hear of the closing before the second opening.
  EXPECT_EQ(readyChanges(), (std::vector<bool>{true, false, true}));
  // The setting was stored before the reopening and is read through the new connection; the active
  // cash session must survive as well.
  EXPECT_EQ(service().getSetting(QStringLiteral("shop_name")), QStringLiteral("Boutique"));
  EXPECT_EQ(service().activeCashSessionId(), QStringLiteral("session-1"));
}

ZIVORA_ON_BOTH_ENGINES(ServiceTest);

TEST(DatabaseServiceOpening, AServerThatIsDownFailsAtTheFirstStatementNotAtTheOpening) {
  QTemporaryDir dir;
  LocalStore store(dir.path());
  // Port 1 on the local machine, where normally nothing listens, so that connecting fails. initDb
  // still reports success, because it only prepares the connection.
  DbConfig(QStringLiteral("127.0.0.1"), 1, QStringLiteral("zivora"), QStringLiteral("caisse"), QStringLiteral("pw")).save(store);
  DatabaseService service(store);
  EXPECT_EQ(service.initDb(), std::nullopt);
  EXPECT_TRUE(service.isReady());
  EXPECT_THROW(service.getSetting(QStringLiteral("shop_name")), SqlError);
}

// An executor whose close fails, as a connection that breaks while it is being closed.
class CloseFailingExecutor final : public SqlExecutor {
 public:
  SqlDialect dialect() const override { return SqlDialect::Sqlite; }

 protected:
  void closeConnection() override { throw SqlError(QStringLiteral("close failed")); }
  // Throws too, so a statement sent during the opening would come to light instead of seeming to
  // work.
  qint64 runStatement(const QString&, std::span<const SqlValue>, const RowCallback&) override {
    throw SqlError(QStringLiteral("not used"));
  }
  QString beginStatement() const override { return QStringLiteral("BEGIN"); }
};

TEST(DatabaseServiceOpening, AFailedCloseDoesNotStopTheReopening) {
  QTemporaryDir dir;
  LocalStore store(dir.path());
  // Each opening gets an executor of this kind, and the second initDb has to close the first one,
  // which throws. That error must neither be returned nor keep the service from becoming ready.
  DatabaseService service(store, [](const LocalStore&) { return std::make_shared<CloseFailingExecutor>(); });
  ASSERT_EQ(service.initDb(), std::nullopt);

  test::LogCapture log;
  EXPECT_EQ(service.initDb(), std::nullopt);
  EXPECT_EQ(log.count(QStringLiteral("[DB] Closing existing connection...")), 1);
  EXPECT_TRUE(service.isReady());
}

// Holds every opening inside the executor factory until released; can make one opening fail.
class GatedFactory {
 public:
  // A given failure is used for one opening only; later ones succeed.
  explicit GatedFactory(QString databaseFile, std::optional<std::string> failure)
      : databaseFile_(std::move(databaseFile)), failure_(std::move(failure)) {}

  DatabaseService::ExecutorFactory factory() {
    return [this](const LocalStore&) { return create(); };
  }
  // Returns once an opening is inside the factory, which is the moment when a second call is sure
  // to find it in progress.
  void waitUntilEntered() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return calls_ > 0; });
  }
  void release() {
    std::lock_guard lock(mutex_);
    // Never set back, so openings after the release pass straight through.
    released_ = true;
    changed_.notify_all();
  }
  int calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  std::shared_ptr<SqlExecutor> create() {
    std::unique_lock lock(mutex_);
    // Counted and announced before the wait; the other way round, waitUntilEntered would block
    // until the release, which the test calls only later.
    ++calls_;
    changed_.notify_all();
    // Waiting gives up the mutex, so release and calls can take it while the opening is held here.
    changed_.wait(lock, [&] { return released_; });
    // The exchange empties the stored failure, so the first call throws it and the next one makes
    // a real executor.
    if (const std::optional<std::string> failure = std::exchange(failure_, std::nullopt)) {
      throw std::runtime_error(*failure);
    }
    return std::make_shared<SqliteExecutor>(databaseFile_);
  }

  const QString databaseFile_;
  std::optional<std::string> failure_;
  // Mutable because calls is const and still has to lock.
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int calls_ = 0;
  bool released_ = false;
};

// Waits up to 500 × 10 ms, about 5 seconds, for the line. A failed assertion ends only this
// helper; the calling test is marked as failed but goes on.
void waitForLine(const test::LogCapture& log, const QString& line) {
  for (int i = 0; i < 500 && log.count(line) == 0; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_EQ(log.count(line), 1) << line.toStdString();
}

// How the first opening ends, and what the calls that waited for it get.
struct ConcurrentCase {
  // Names the test instance, so it has to be unique and a valid part of a test name.
  const char* name;
  std::optional<std::string> failure;
  // What initDb returns to the call that does the opening: empty for success, otherwise the error
  // text.
  std::optional<QString> first;
  // What initDb returns to the call that waited. On failure it is a general text, not the cause.
  std::optional<QString> waiting;
};

void PrintTo(const ConcurrentCase& c, std::ostream* out) { *out << c.name; }

class ConcurrentOpeningTest : public ::testing::TestWithParam<ConcurrentCase> {};

TEST_P(ConcurrentOpeningTest, ACallDuringAnOpeningWaitsAndSharesItsOutcome) {
  const ConcurrentCase& c = GetParam();
  QTemporaryDir dir;
  LocalStore store(dir.path());
  // Declared before the service because the factory it hands out points back to it, so it has to
  // be destroyed after the service.
  GatedFactory gate(dir.filePath(QStringLiteral("till.db")), c.failure);
  DatabaseService service(store, gate.factory());

  test::LogCapture log;
  std::future<std::optional<QString>> first = std::async(std::launch::async, [&] { return service.initDb(); });
  // Makes sure the first call is the one that opens. Without this the two calls could swap places
  // and their expected results with them.
  gate.waitUntilEntered();
  std::future<std::optional<QString>> waiting = std::async(std::launch::async, [&] { return service.initDb(); });
  std::future<void> ready = std::async(std::launch::async, [&] { service.ensureDbReady(); });
  waitForLine(log, QStringLiteral("[DB] initDb already in progress, waiting..."));
  // ensureDbReady prints nothing to wait for; this leaves it ample time to reach its wait.
  std::this_thread::sleep_for(200ms);
  // While the opening is held at the gate the service must not look ready or hand out a database.
  EXPECT_FALSE(service.isReady());
  expectNotInitialized([&] { service.db(); });
  gate.release();

  EXPECT_EQ(first.get(), c.first);
  EXPECT_EQ(waiting.get(), c.waiting);
  // One factory call and one "initDb started" line show that the waiting call shared the opening
  // and did not begin its own.
  EXPECT_EQ(gate.calls(), 1);
  EXPECT_EQ(log.count(QStringLiteral("[DB] initDb started")), 1);
  // ensureDbReady passes on the original error, "disk full", while the waiting initDb returns only
  // the general text.
  if (c.failure) {
    try {
      ready.get();
      ADD_FAILURE() << "ensureDbReady did not pass the failure on";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), *c.failure);
    }
    EXPECT_FALSE(service.isReady());
    EXPECT_EQ(log.count(QStringLiteral("[DB] initDb failed: ") + QString::fromStdString(*c.failure)), 1);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DB] Stack: ")).size(), 1);
  } else {
    EXPECT_NO_THROW(ready.get());
    EXPECT_TRUE(service.isReady());
  }

  // The opening has ended either way, so the next call opens again.
  EXPECT_EQ(service.initDb(), std::nullopt);
  // The second opening succeeds in both cases, as the gate is already released and the failure, if
  // there was one, is used up.
  EXPECT_EQ(gate.calls(), 2);
  EXPECT_TRUE(service.isReady());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ConcurrentOpeningTest,
                         ::testing::Values(ConcurrentCase{"Succeeds", std::nullopt, std::nullopt, std::nullopt},
                                           ConcurrentCase{"Fails", "disk full", QStringLiteral("disk full"),
                                                          QStringLiteral("initDb failed")}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zivora
