// Brings a database to the current schema version at its first statement and makes sure of its indexes.
#pragma once

#include <QHash>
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
// One opening runs in one transaction. On PostgreSQL it first takes an advisory lock of its own,
// so that tills opening one database at the same moment open it one after the other, each
// reading the version the one before left. Then the create hook (no version yet) or the upgrade
// hook (an older version); on PostgreSQL the widening of columns that older versions made too
// narrow (REAL is single precision there, INTEGER 32 bits); then, when anything changed, the check
// that every current column exists (and, on PostgreSQL, has a type that holds its values) and the
// record of the current version; then the indexes. A failed step or index statement is printed
// with its "[DB] " note and the opening goes on; a missing or narrow column fails the opening and
// leaves the database as it was, so the next statement tries again. On SQLite every number is
// stored in 64 bits whatever the declared type, so there presence is what counts.
class SchemaMigrator {
 public:
  static constexpr qint64 kOpeningLockKey = 727002;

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

  // Table → column → the engine's name of its type, in lower case.
  using ColumnTypes = QHash<QString, QHash<QString, QString>>;

  void runRawStep(const RawStep& step);
  void runColumnStep(const ColumnStep& step);
  // PostgreSQL: real columns that hold reals become double precision, integer columns that hold
  // whole numbers or moments bigint. True when any changed.
  bool widenNarrowColumns();
  void requireCurrentColumns() const;
  const ColumnDescriptor& currentColumn(const char* table, const char* column) const;
  ColumnTypes columnTypes() const;
  // Runs one statement in its own savepoint, so that its failure leaves the surrounding
  // transaction usable; on failure prints the note followed by the error and answers false.
  bool tryExecute(const QString& sql, const QString& note);

  SqlExecutor& executor_;
  AppDatabase schema_;
};

}  // namespace zivora
