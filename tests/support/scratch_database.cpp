/*
 * Gives each test a database of its own and opens connections to it. For PostgreSQL the
 * constructor creates a randomly named database, copied from a migrated template on request, and
 * the destructor drops it; for SQLite the file lives in a temporary folder. ZIVORA_TEST_PG is read
 * again for every server connection, so it must stay set until the destructor has run.
 */
#include "support/scratch_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QCryptographicHash>
#include <QUuid>

#include "core/database/app_database.h"
#include "core/database/migration_steps.h"
#include "core/database/schema_migrator.h"
#include "core/database/sqlite_executor.h"

namespace zivora::testing {

// ADD_FAILURE records the failure but lets the code run on, so the empty result is what tells a
// caller to stop.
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
    // libpq lists every keyword it knows, with a null value for those without a setting.
    if (!option->val) continue;
    // The string's own dbname is skipped so that the one added after the loop is the only one.
    if (!database.isEmpty() && qstrcmp(option->keyword, "dbname") == 0) continue;
    params.emplace_back(option->keyword, option->val);
  }
  PQconninfoFree(options);
  if (!database.isEmpty()) params.emplace_back("dbname", database);
  return params;
}

}  // namespace zivora::testing

namespace zivora::test {

namespace {

QByteArray serverParam(const PostgresConnectionParams& params, const char* keyword) {
  for (const auto& [key, value] : params) {
    if (key == keyword) return value;
  }
  return {};
}

// Adds the quotes without escaping, so a name must not contain one; the names built here are fixed
// text and hex digits.
QString quoted(const QByteArray& name) { return QStringLiteral("\"%1\"").arg(QString::fromLatin1(name)); }

// What a new database at the current schema is made of: the version, every table and every index.
QByteArray schemaFingerprint() {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData(QByteArray::number(AppDatabase::schemaVersion));
  const AppDatabase schema(std::make_shared<PostgresExecutor>(PostgresConnectionParams{}));
  for (const TableDescriptor* table : schema.allSchemaEntities()) {
    hash.addData(table->createTableSql(SqlDialect::Postgres).toUtf8());
  }
  for (const SchemaIndex& index : schemaIndexes()) hash.addData(index.sql().toUtf8());
  // Sixteen digits keep names within PostgreSQL's 63 bytes: 12 for the prefix, 16 here and 9 for
  // "_building" make 37.
  return hash.result().toHex().left(16);
}

bool exists(PostgresExecutor& admin, const QByteArray& database) {
  bool found = false;
  const SqlValue params[] = {QString::fromLatin1(database)};
  admin.run(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), params,
            [&](const ResultRow&) { found = true; });
  return found;
}

// The migrated template of this schema, made once on the server whoever asks first.
QByteArray migratedTemplate(const PostgresConnectionParams& adminParams) {
  static const QByteArray name = "zt_template_" + schemaFingerprint();
  // Spares later calls in this process the connection and the lock; other processes find the
  // template through exists().
  static bool made = false;
  if (made) return name;
  PostgresExecutor admin(adminParams);
  // Any fixed key: only the test suites take it.
  admin.execute(QStringLiteral("SELECT pg_advisory_lock(7469310)"));
  try {
    // Checked under the lock, so a process that had to wait finds the template the first one made.
    if (!exists(admin, name)) {
      // Built under another name and renamed once whole, so that a run stopped half-way leaves
      // no template behind that looks finished.
      const QByteArray building = name + "_building";
      admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted(building)));
      admin.execute(QStringLiteral("CREATE DATABASE %1").arg(quoted(building)));
      {
        PostgresExecutor executor(testing::testServerParams(building));
        SchemaMigrator(executor).run();
        // PostgreSQL refuses to rename a database that still has sessions, so this connection must
        // end first.
        executor.close();
      }
      admin.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(quoted(building), quoted(name)));
    }
  } catch (...) {
    // The lock belongs to the session, not to a statement, so it is given back on failure as well.
    admin.execute(QStringLiteral("SELECT pg_advisory_unlock(7469310)"));
    throw;
  }
  admin.execute(QStringLiteral("SELECT pg_advisory_unlock(7469310)"));
  // Set only after success; after an exception the next call tries again.
  made = true;
  return name;
}

}  // namespace

// `contents` has no effect for SQLite, whose file appears at the first connection.
ScratchDatabase::ScratchDatabase(testing::Engine engine, Contents contents) : engine_(engine) {
  if (engine_ == testing::Engine::Sqlite) {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder for the SQLite file");
    return;
  }
  const PostgresConnectionParams admin = testing::testServerParams();
  if (admin.empty()) throw std::runtime_error("ZIVORA_TEST_PG is not set");
  // "zt_" and 20 random hex digits keep tests running at once apart on the shared server.
  pgDatabase_ = "zt_" + QUuid::createUuid().toString(QUuid::Id128).left(20).toLatin1();
  const QString source =
      contents == Contents::Migrated ? QStringLiteral(" TEMPLATE %1").arg(quoted(migratedTemplate(admin))) : QString();
  PostgresExecutor(admin).execute(QStringLiteral("CREATE DATABASE %1%2").arg(quoted(pgDatabase_), source));
}

// The name is empty for SQLite, where QTemporaryDir removes the folder. FORCE ends connections a
// test left open, which would otherwise block the drop. Errors become test failures, since an
// exception leaving a destructor ends the program.
ScratchDatabase::~ScratchDatabase() {
  if (pgDatabase_.isEmpty()) return;
  try {
    PostgresExecutor(testing::testServerParams())
        .execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted(pgDatabase_)));
  } catch (const std::exception& error) {
    ADD_FAILURE() << "cannot drop " << pgDatabase_.constData() << ": " << error.what();
  }
}

std::shared_ptr<SqlExecutor> ScratchDatabase::connect() const {
  if (engine_ == testing::Engine::Sqlite) {
    // Every connection opens the same file, so each sees what the others have committed.
    return std::make_shared<SqliteExecutor>(dir_.filePath(QStringLiteral("scratch.db")));
  }
  return std::make_shared<PostgresExecutor>(testing::testServerParams(pgDatabase_));
}

// A keyword missing from the server string comes out as empty text, or as 0 for the port.
DbConfig ScratchDatabase::config() const {
  const PostgresConnectionParams params = testing::testServerParams(pgDatabase_);
  return DbConfig(QString::fromUtf8(serverParam(params, "host")), serverParam(params, "port").toInt(),
                  QString::fromUtf8(pgDatabase_), QString::fromUtf8(serverParam(params, "user")),
                  QString::fromUtf8(serverParam(params, "password")));
}

}  // namespace zivora::test
