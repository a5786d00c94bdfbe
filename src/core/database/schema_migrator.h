// Brings a database to the current schema version at its first statement and makes sure of its indexes.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include "core/database/app_database.h"
#include "core/database/migration_steps.h"
#include "core/database/sql_executor.h"

namespace zivora {

// Where the version lives: SQLite keeps it in the file header (PRAGMA user_version); PostgreSQL
// as the comment of the `settings` table (COMMENT ON TABLE, read with obj_description), so that
// the schema holds no table beyond its own. A version of 0, a missing comment or a missing
// `settings` table all mean no version: a database without any table of the schema is new, one
// with tables lost its record (a restore without comments, a file rebuilt from a dump) and is
// brought up to date by every step, each adding only what is missing.
//
// On PostgreSQL an opening first reads, without any lock, the recorded version, the column types
// and the indexes: a database at the current version, with nothing to convert and every index
// made, opens there, writing nothing. Any other opening runs in one transaction that first takes
// an advisory lock of its own, so that tills opening one database at the same moment open it one
// after the other, each reading the version the one before left. A version above the program's
// is refused, before anything is written, both before the lock and again under it: a newer
// version of the program chose the database's columns, types and indexes, and an older one must
// not take them back. Then the create hook (a new database) or the upgrade hook (an older or
// unknown version); then, at every opening, the columns that older versions made of another type
// are brought to their current type (MigrationColumnTypes); then, when anything changed, the
// check that every current column exists with its current type and the record of the current
// version; then the indexes. A step adds only the columns that are missing, so an upgrade notes
// nothing but real failures; a failed step or index statement is printed with its "[DB] " note
// and the opening goes on. A missing or mistyped column, or a value that its new type cannot
// read, fails the opening and leaves the database as it was, so the next statement tries again.
// Every refusal is an OpeningRefused, whose French text the screen that opened the database
// shows; a role that may not create tables in its schema is refused so, naming the right.
class SchemaMigrator {
 public:
  static constexpr qint64 kOpeningLockKey = 727002;

  explicit SchemaMigrator(SqlExecutor& executor);

  // Makes the executor run the migration before its first statement (SqlExecutor::setOpener).
  static void install(SqlExecutor& executor);

  void run();

 private:
  // On PostgreSQL: the version is the current one, no column is to convert, every index is made.
  bool upToDate() const;
  // The migration's transaction, which writes all of it or nothing.
  void migrate(bool postgres);
  // After a PostgreSQL opening refused a right: throws OpeningRefused naming CREATE on the role's
  // schema when that is the right it lacks.
  void refuseWithoutCreate() const;
  int recordedVersion() const;
  // Throws OpeningRefused when the recorded version is above the program's.
  static void refuseNewer(int recorded);
  bool holdsSchemaTables() const;
  void recordVersion();
  void onCreate();
  void onUpgrade(StoredVersion stored);
  void beforeOpen();

  void runRawStep(const RawStep& step);
  void runColumnStep(const ColumnStep& step);
  bool exists(const char* table, const char* column) const;
  const ColumnDescriptor& currentColumn(const char* table, const char* column) const;
  // Runs one statement in its own savepoint, so that its failure leaves the surrounding
  // transaction usable; on failure prints the note followed by the error and answers false.
  bool tryExecute(const QString& sql, const QString& note);

  SqlExecutor& executor_;
  AppDatabase schema_;
  // During an upgrade: table → its columns, kept up to date as the steps add them.
  QHash<QString, QSet<QString>> present_;
};

}  // namespace zivora
