#include "support/engine_fixture.h"

#include <libpq-fe.h>

#include <QUuid>

#include "core/database/sqlite_executor.h"

namespace zivora::testing {

PostgresConnectionParams testServerParams(const QByteArray& database) {
  const QByteArray conninfo = qgetenv("ZIVORA_TEST_PG");
  if (conninfo.isEmpty()) {
    ADD_FAILURE() << "ZIVORA_TEST_PG is not set. The PostgreSQL cases need a server: run ./scripts/test.sh, "
                     "or start one with scripts/pg-test-server.sh start <dir> and export the string it prints.";
    return {};
  }
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(conninfo.constData(), &error);
  if (!options) {
    ADD_FAILURE() << "ZIVORA_TEST_PG cannot be read: " << (error ? error : "");
    PQfreemem(error);
    return {};
  }
  PostgresConnectionParams params;
  for (PQconninfoOption* option = options; option->keyword; ++option) {
    if (!option->val) continue;
    if (!database.isEmpty() && qstrcmp(option->keyword, "dbname") == 0) continue;
    params.emplace_back(option->keyword, option->val);
  }
  PQconninfoFree(options);
  if (!database.isEmpty()) params.emplace_back("dbname", database);
  return params;
}

void EngineTest::SetUp() {
  if (engine() == Engine::Sqlite) {
    ASSERT_TRUE(dir_.isValid());
    executor_ = std::make_shared<SqliteExecutor>(dir_.filePath(QStringLiteral("test.db")));
  } else {
    PostgresConnectionParams admin = testServerParams();
    ASSERT_FALSE(admin.empty());
    pgDatabase_ = "zt_" + QUuid::createUuid().toString(QUuid::Id128).left(20).toLatin1();
    PostgresExecutor(admin).execute(QStringLiteral("CREATE DATABASE \"%1\"").arg(QString::fromLatin1(pgDatabase_)));
    executor_ = std::make_shared<PostgresExecutor>(testServerParams(pgDatabase_));
  }
  database_ = std::make_unique<AppDatabase>(executor_);
}

void EngineTest::TearDown() {
  database_.reset();
  if (executor_) executor_->close();
  executor_.reset();
  if (!pgDatabase_.isEmpty()) {
    PostgresExecutor(testServerParams()).execute(
        QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(QString::fromLatin1(pgDatabase_)));
  }
}

std::shared_ptr<SqlExecutor> EngineTest::openSecondConnection() const {
  if (engine() == Engine::Sqlite) return std::make_shared<SqliteExecutor>(dir_.filePath(QStringLiteral("test.db")));
  return std::make_shared<PostgresExecutor>(testServerParams(pgDatabase_));
}

std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace zivora::testing
