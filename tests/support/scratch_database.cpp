#include "support/scratch_database.h"

#include <QUuid>

#include "core/database/sqlite_executor.h"

namespace zivora::test {

namespace {

QByteArray serverParam(const PostgresConnectionParams& params, const char* keyword) {
  for (const auto& [key, value] : params) {
    if (key == keyword) return value;
  }
  return {};
}

}  // namespace

ScratchDatabase::ScratchDatabase(testing::Engine engine) : engine_(engine) {
  if (engine_ == testing::Engine::Sqlite) return;
  const PostgresConnectionParams admin = testing::testServerParams();
  if (admin.empty()) throw std::runtime_error("ZIVORA_TEST_PG is not set");
  pgDatabase_ = "zt_" + QUuid::createUuid().toString(QUuid::Id128).left(20).toLatin1();
  PostgresExecutor(admin).execute(QStringLiteral("CREATE DATABASE \"%1\"").arg(QString::fromLatin1(pgDatabase_)));
}

ScratchDatabase::~ScratchDatabase() {
  if (pgDatabase_.isEmpty()) return;
  try {
    PostgresExecutor(testing::testServerParams())
        .execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(QString::fromLatin1(pgDatabase_)));
  } catch (const std::exception& error) {
    ADD_FAILURE() << "cannot drop " << pgDatabase_.constData() << ": " << error.what();
  }
}

std::shared_ptr<SqlExecutor> ScratchDatabase::connect() const {
  if (engine_ == testing::Engine::Sqlite) return std::make_shared<SqliteExecutor>(dir_.filePath(QStringLiteral("scratch.db")));
  return std::make_shared<PostgresExecutor>(testing::testServerParams(pgDatabase_));
}

DbConfig ScratchDatabase::config() const {
  const PostgresConnectionParams params = testing::testServerParams(pgDatabase_);
  return DbConfig(QString::fromUtf8(serverParam(params, "host")), serverParam(params, "port").toInt(),
                  QString::fromUtf8(pgDatabase_), QString::fromUtf8(serverParam(params, "user")),
                  QString::fromUtf8(serverParam(params, "password")));
}

}  // namespace zivora::test
