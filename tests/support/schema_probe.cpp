/*
 * Asks the engine's own catalogue for the version, columns, types and indexes, picking the SQLite
 * or PostgreSQL query by the executor's dialect. Both queries of a pair give the same result
 * columns in the same order, so one row callback serves either engine.
 */
#include "support/schema_probe.h"

namespace zivora::test {

// PostgreSQL keeps the version as the comment on the `settings` table. to_regclass gives null
// instead of an error when that table is absent, so an empty database can be asked too. Text that
// is not a number becomes 0.
int storedSchemaVersion(SqlExecutor& executor) {
  QString version;
  executor.run(executor.dialect() == SqlDialect::Sqlite
                   ? QStringLiteral("PRAGMA user_version")
                   : QStringLiteral("SELECT obj_description(to_regclass('settings'), 'pg_class')"),
               {}, [&](const ResultRow& row) { version = row.text(0); });
  return version.toInt();
}

QSet<QString> columnsOf(SqlExecutor& executor, const QString& table) {
  QSet<QString> columns;
  // A named value, because the span below points at it while the query runs.
  const SqlValue name(table);
  executor.run(executor.dialect() == SqlDialect::Sqlite
                   ? QStringLiteral("SELECT name FROM pragma_table_info(?)")
                   : QStringLiteral("SELECT column_name FROM information_schema.columns "
                                    "WHERE table_schema = current_schema() AND table_name = ?"),
               std::span(&name, 1), [&](const ResultRow& row) { columns.insert(row.text(0)); });
  return columns;
}

// An absent table yields an empty set of columns, so every column it should have is listed.
QStringList missingCurrentColumns(SqlExecutor& executor, const AppDatabase& schema) {
  QStringList missing;
  for (const TableDescriptor* table : schema.allSchemaEntities()) {
    const QSet<QString> present = columnsOf(executor, table->entityName());
    for (const ColumnDescriptor& column : table->columns()) {
      if (!present.contains(column.sqlName())) missing << table->entityName() + QLatin1Char('.') + column.sqlName();
    }
  }
  return missing;
}

// SQLite keeps a type as it was declared, hence the lower().
QMap<QString, QString> columnTypes(SqlExecutor& executor) {
  QMap<QString, QString> types;
  executor.run(executor.dialect() == SqlDialect::Sqlite
                   ? QStringLiteral("SELECT m.name || '.' || p.name, lower(p.type) FROM sqlite_master m "
                                    "JOIN pragma_table_info(m.name) p WHERE m.type = 'table'")
                   : QStringLiteral("SELECT table_name || '.' || column_name, data_type FROM information_schema.columns "
                                    "WHERE table_schema = current_schema()"),
               {}, [&](const ResultRow& row) { types.insert(row.text(0), row.text(1)); });
  return types;
}

// The escape makes the underscore literal; otherwise it would match any character and let in a
// name such as "idxa".
QMap<QString, QString> schemaIndexes(SqlExecutor& executor) {
  QMap<QString, QString> indexes;
  executor.run(executor.dialect() == SqlDialect::Sqlite
                   ? QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx\\_%' ESCAPE '\\'")
                   : QStringLiteral("SELECT indexname, indexdef FROM pg_indexes "
                                    "WHERE schemaname = current_schema() AND indexname LIKE 'idx\\_%' ESCAPE '\\'"),
               {}, [&](const ResultRow& row) { indexes.insert(row.text(0), row.text(1)); });
  return indexes;
}

}  // namespace zivora::test
