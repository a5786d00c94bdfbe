#include "support/service_fixture.h"

#include <QThreadPool>

#include "core/database/sqlite_executor.h"
#include "core/services/platform_paths.h"
#include "core/utils/database_threads.h"

namespace zivora::test {

void ServiceTest::SetUp() {
  ASSERT_TRUE(storeDir_.isValid() && dataDir_.isValid());
  // The local SQLite file lives in the per-user data folder, which follows XDG_DATA_HOME.
  if (qEnvironmentVariableIsSet("XDG_DATA_HOME")) previousDataHome_ = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", dataDir_.path().toLocal8Bit());
  store_ = std::make_unique<LocalStore>(storeDir_.path());
  if (!isSqlite()) {
    postgres_ = std::make_unique<ScratchDatabase>(testing::Engine::Postgres, contents_);
    postgres_->config().save(*store_);
  }
  service_ = std::make_unique<DatabaseService>(*store_, DatabaseService::ExecutorFactory{}, serviceClock);
  QObject::connect(
      service_.get(), &DatabaseService::isReadyChanged, service_.get(),
      [this](bool ready) {
        std::lock_guard lock(changesMutex_);
        readyChanges_.push_back(ready);
      },
      Qt::DirectConnection);
}

void ServiceTest::TearDown() {
  // A query that a controller started and no longer waits for (a newer one replaced it) may still
  // be running: it ends before the service it reads goes away.
  databaseThreads().waitForDone();
  service_.reset();
  store_.reset();
  postgres_.reset();
  if (previousDataHome_) {
    qputenv("XDG_DATA_HOME", *previousDataHome_);
  } else {
    qunsetenv("XDG_DATA_HOME");
  }
}

std::shared_ptr<SqlExecutor> ServiceTest::connectDirectly() const {
  if (isSqlite()) return std::make_shared<SqliteExecutor>(PlatformPaths::localDatabaseFile());
  return postgres_->connect();
}

std::vector<bool> ServiceTest::readyChanges() const {
  std::lock_guard lock(changesMutex_);
  return readyChanges_;
}

}  // namespace zivora::test
