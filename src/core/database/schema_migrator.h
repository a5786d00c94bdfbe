// Brings a database to the current schema version at its first statement and makes sure of its indexes.
#pragma once

#include <QSet>
#include <QString>

#include "core/database/app_database.h"
#include "core/database/migration_steps.h"
#include "core/database/sql_executor.h"

namespace zivora {

// Where the version lives: SQLite keeps it in the file header (PRAGMA user_version); PostgreSQL
// as the comment of the `settings` table (COMMENT ON TABLE, read with obj_description), so that
// the schema holds no table beyond its own. A version of 0, a missing comment or a missing
// `settings` table all mean a database that has no version yet.
//
// One opening runs in one transaction: the create hook (no version yet) or the upgrade hook
// (an older version), then, when either ran, the check that every current column exists and the
// record of the current version, then the indexes. A failed step or index statement is printed
// with its "[DB] " note and the opening goes on; a missing column fails the opening and leaves
// the database as it was, so the next statement tries again.
class SchemaMigrator {
 public:
  explicit SchemaMigrator(SqlExecutor& executor);

  // Makes the executor run the migration before its first statement (SqlExecutor::setOpener).
  static void install(SqlExecutor& executor);

  void run();

 private:
  int storedVersion() const;
  void recordVersion();
  void onCreate();
  void onUpgrade(int storedVersion);
  void beforeOpen();

  void runRawStep(const RawStep& step);
  void runColumnStep(const ColumnStep& step);
  void requireCurrentColumns() const;
  const ColumnDescriptor& currentColumn(const char* table, const char* column) const;
  QSet<QString> existingColumns(const QString& table) const;
  // Runs one statement in its own savepoint, so that its failure leaves the surrounding
  // transaction usable; on failure prints the note followed by the error and answers false.
  bool tryExecute(const QString& sql, const QString& note);

  SqlExecutor& executor_;
  AppDatabase schema_;
};

}  // namespace zivora
