// Brings the columns that older versions made to the types of their current definitions, and names those it cannot.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/database/app_database.h"
#include "core/database/sql_executor.h"

namespace zivora {

// Older versions left columns whose type is not the one a new database gets: on PostgreSQL
// single-precision reals and 32-bit integers, and moments in text columns (the raw steps of
// ticket_counters, receipt_templates and debt_payments), which queries comparing them with whole
// seconds cannot read; on SQLite the same moments in columns of text affinity and booleans
// declared BOOLEAN. A column is converted only when every value it holds reads in the new type,
// so no value changes: PostgreSQL alters the column, SQLite (which cannot) rebuilds the table
// with its current definitions, keeping its rows, any column it has beyond them and its indexes.
class MigrationColumnTypes {
 public:
  // Table → column → the engine's name of its type, in lower case.
  using Found = QHash<QString, QHash<QString, QString>>;

  MigrationColumnTypes(SqlExecutor& executor, const AppDatabase& schema);

  static Found read(SqlExecutor& executor);
  // What the engine's catalogue names the type of a new column of that kind.
  static QString expected(ColumnKind kind, SqlDialect dialect);

  // Converts what can be converted; true when anything changed. A column holding a value that
  // its new type cannot read throws SqlError, in French, before anything is converted.
  bool align() const;
  // On PostgreSQL: whether align() would leave every column as it is (it only reads).
  bool convertsNothing() const;
  // Throws SqlError, in French, naming every current column that is missing or of another type.
  void requireCurrent() const;

 private:
  // The conversions of one PostgreSQL table, in one statement; the text columns among them must
  // hold whole numbers only.
  struct Alteration {
    QString table;
    QStringList clauses;
    QStringList fromText;
  };
  std::vector<Alteration> postgresAlterations(const Found& found) const;
  bool alignPostgres(const Found& found) const;
  bool alignSqlite(const Found& found) const;
  void rebuildSqliteTable(const TableDescriptor& table) const;
  // Every value of the column that is not NULL reads as a whole number.
  void requireIntegers(const QString& table, const QString& column, const QString& condition) const;

  SqlExecutor& executor_;
  const AppDatabase& schema_;
};

// The French refusal of an opening that cannot bring the database to the current version.
SqlError upgradeRefused(const QString& reason);

}  // namespace zivora
