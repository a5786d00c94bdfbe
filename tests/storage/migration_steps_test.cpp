// How the versioned steps and the indexes are written out, and what every step and index may name.
#include "core/database/migration_steps.h"

#include <gtest/gtest.h>

#include <QSet>

#include "core/database/app_database.h"
#include "core/database/postgres_executor.h"
#include "support/printers.h"

namespace zivora {
namespace {

// Compares the SQL text of chosen steps and indexes with exact strings, then holds the full lists
// of steps and indexes to rules of order, version and naming. A step is picked by its version
// through a look-up that throws when none has it, so a removed step shows up as an exception.
// Table and column names are checked against the descriptors of the current schema. The tests
// themselves send no statement to a database.
const RawStep& rawStepBelow(int version) {
  for (const RawStep& step : rawSteps()) {
    if (step.below == version) return step;
  }
  throw std::logic_error("no raw step below " + std::to_string(version));
}

TEST(MigrationSteps, RawStatementsAreWrittenOutExactly) {
  const RawStatement& addColumn = rawStepBelow(8).statements.front();
  // SQLite has no IF NOT EXISTS for an added column, so the two dialects differ here.
  EXPECT_EQ(addColumn.sql(SqlDialect::Postgres), QStringLiteral(R"(ALTER TABLE "sales" ADD COLUMN IF NOT EXISTS "tpe_reference" TEXT)"));
  EXPECT_EQ(addColumn.sql(SqlDialect::Sqlite), QStringLiteral(R"(ALTER TABLE "sales" ADD COLUMN "tpe_reference" TEXT)"));

  // Both engines accept this text, so one string serves for the two comparisons.
  const QString createTable = QStringLiteral(
      R"(CREATE TABLE IF NOT EXISTS "ticket_counters" ("id" TEXT NOT NULL, "next_value" INTEGER NOT NULL DEFAULT 1, )"
      R"("counter_date" TEXT NOT NULL, PRIMARY KEY ("id")))");
  EXPECT_EQ(rawStepBelow(9).statements.front().sql(SqlDialect::Postgres), createTable);
  EXPECT_EQ(rawStepBelow(9).statements.front().sql(SqlDialect::Sqlite), createTable);
}

// The current column of that table, none when the schema has no such column.
const ColumnDescriptor* currentColumn(const AppDatabase& schema, const QString& table, const QString& column) {
  for (const TableDescriptor* descriptor : schema.allSchemaEntities()) {
    // The first table of that name settles the answer; later descriptors are not looked at.
    if (descriptor->entityName() == table) return descriptor->columnBySqlName(column);
  }
  return nullptr;
}

TEST(MigrationSteps, EveryStepIsBelowTheCurrentVersionAndSaysWhatFailed) {
  // Starting at 0 makes the first step's version at least 1. The strict comparison also refuses
  // two raw steps with one version, so rawStepBelow has a single match.
  int previous = 0;
  for (const RawStep& step : rawSteps()) {
    // Raw steps run oldest first.
    EXPECT_GT(step.below, previous) << step.note;
    previous = step.below;
    EXPECT_LE(step.below, AppDatabase::schemaVersion) << step.note;
    EXPECT_TRUE(QLatin1String(step.note).startsWith(QLatin1String("[DB] "))) << step.note;
    EXPECT_FALSE(step.statements.empty()) << step.note;
  }
  for (const ColumnStep& step : columnSteps()) {
    // An equal pair would span no version. The order of column steps among themselves is not
    // checked.
    EXPECT_LT(step.from, step.below) << step.note;
    EXPECT_LE(step.below, AppDatabase::schemaVersion) << step.note;
    EXPECT_TRUE(QLatin1String(step.note).startsWith(QLatin1String("[DB] "))) << step.note;
  }
}

TEST(MigrationSteps, ColumnStepsAndIndexesNameColumnsOfTheCurrentSchema) {
  const AppDatabase schema(std::make_shared<PostgresExecutor>(PostgresConnectionParams{}));
  for (const ColumnStep& step : columnSteps()) {
    for (const auto& [table, column] : step.columns) {
      EXPECT_NE(currentColumn(schema, QLatin1String(table), QLatin1String(column)), nullptr) << table << '.' << column;
    }
  }
  // One set for the indexes of all tables: with IF NOT EXISTS, a second index under a name already
  // used would be skipped without an error.
  QSet<QString> names;
  for (const SchemaIndex& index : schemaIndexes()) {
    EXPECT_FALSE(names.contains(QLatin1String(index.name))) << index.name;
    names.insert(QLatin1String(index.name));
    for (const char* column : index.columns) {
      EXPECT_NE(currentColumn(schema, QLatin1String(index.table), QLatin1String(column)), nullptr)
          << index.name << ": " << index.table << '.' << column;
    }
  }
}

TEST(MigrationSteps, IndexStatementsNameTheirColumnsInOrder) {
  const SchemaIndex openSessions{"idx_cash_sessions_open", "cash_sessions", {"station", "closed_at"}};
  EXPECT_EQ(openSessions.sql(),
            QStringLiteral("CREATE INDEX IF NOT EXISTS idx_cash_sessions_open ON cash_sessions (station, closed_at)"));
  // The fourth value asks for UNIQUE; the index above leaves it out and gets a plain one.
  const SchemaIndex loginCodes{"idx_users_login_code", "users", {"login_code"}, true};
  EXPECT_EQ(loginCodes.sql(), QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS idx_users_login_code ON users (login_code)"));
}

}  // namespace
}  // namespace zivora
