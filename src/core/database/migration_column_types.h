// Brings the columns that older versions made to the types of their current definitions, and names those it cannot.
#pragma once

#include <QHash>
#include <QString>

#include "core/database/app_database.h"
#include "core/database/sql_executor.h"

namespace zivora {

// Older versions left columns whose type is not the one a new database gets: on PostgreSQL
// single-precision reals and 32-bit integers, and moments in text columns (the raw steps of
// ticket_counters, receipt_templates and debt_payments), which queries comparing them with whole
// seconds cannot read; on SQLite the same moments in columns of text affinity and booleans
// declared BOOLEAN. Every value reads after the conversion as the program read it before: a
// column is converted only when every value it holds reads in the new type (a moment written as
// text becomes its whole seconds first, MigrationTextValues); PostgreSQL alters the column through
// each value's text, SQLite (which cannot alter it) rebuilds the table with its current
// definitions, keeping its rows, any column it has beyond them and its indexes.
class MigrationColumnTypes {
 public:
  // Table → column → the engine's name of its type, in lower case.
  using Found = QHash<QString, QHash<QString, QString>>;

  MigrationColumnTypes(SqlExecutor& executor, const AppDatabase& schema);

  static Found read(SqlExecutor& executor);
  // The query that read() runs: rows of table, column and type.
  static QString query(SqlDialect dialect);
  // What the engine's catalogue names the type of a new column of that kind.
  static QString expected(ColumnKind kind, SqlDialect dialect);

  // Converts what can be converted; true when anything changed. A column holding a value that
  // its new type cannot read throws OpeningRefused before anything is converted.
  bool align() const;
  // On PostgreSQL: whether align() would leave the columns found (read()'s) as they are.
  bool convertsNothing(const Found& found) const;
  // Throws OpeningRefused naming every current column that is missing or of another type.
  void requireCurrent() const;

 private:
  // The conversions of one PostgreSQL table, in one statement; the text columns among them must
  // hold whole numbers only.
  struct Alteration {
    const TableDescriptor* table;
    QStringList clauses;
    std::vector<const ColumnDescriptor*> fromText;
  };
  std::vector<Alteration> postgresAlterations(const Found& found) const;
  bool alignPostgres(const Found& found) const;
  bool alignSqlite(const Found& found) const;
  void rebuildSqliteTable(const TableDescriptor& table) const;

  SqlExecutor& executor_;
  const AppDatabase& schema_;
};

}  // namespace zivora
