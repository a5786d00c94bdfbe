#include "core/database/table_statements.h"

namespace zivora::sql {

void insertColumns(const AppDatabase& db, const TableDescriptor& table, const ColumnMap& columns, InsertMode mode) {
  const SqlDialect dialect = db.dialect();
  const bool sqlite = dialect == SqlDialect::Sqlite;
  QString sql;
  if (mode == InsertMode::OrIgnore && sqlite) sql = QStringLiteral("INSERT OR IGNORE INTO ");
  else if (mode == InsertMode::OrReplace && sqlite) sql = QStringLiteral("INSERT OR REPLACE INTO ");
  else sql = QStringLiteral("INSERT INTO ");
  sql += quoteIdentifier(table.entityName()) + QStringLiteral(" (");
  QString placeholders;
  std::vector<SqlValue> params;
  params.reserve(columns.size() * 2);
  for (const auto& entry : columns.entries()) {
    if (!params.empty()) {
      sql += QStringLiteral(", ");
      placeholders += QStringLiteral(", ");
    }
    sql += quoteIdentifier(entry.name());
    placeholders += QLatin1Char('?');
    params.push_back(entry.value);
  }
  sql += QStringLiteral(") VALUES (") + placeholders + QLatin1Char(')');

  const QString key = quoteIdentifier(table.keyColumn().sqlName());
  if (mode == InsertMode::OrIgnore && !sqlite) {
    sql += QStringLiteral(" ON CONFLICT (") + key + QStringLiteral(") DO NOTHING");
  } else if (mode == InsertMode::OrUpdate || (mode == InsertMode::OrReplace && !sqlite)) {
    // The new values are bound a second time rather than read from "excluded".
    sql += QStringLiteral(" ON CONFLICT (") + key + QStringLiteral(") DO UPDATE SET ");
    bool first = true;
    for (const ColumnDescriptor& column : table.columns()) {
      const ColumnMap::Entry* entry = columns.find(column.definition().sqlName);
      if (!entry && mode != InsertMode::OrReplace) continue;
      if (!first) sql += QStringLiteral(", ");
      first = false;
      sql += quoteIdentifier(column.sqlName()) + QStringLiteral(" = ");
      if (entry) {
        sql += QLatin1Char('?');
        params.push_back(entry->value);
      } else {
        sql += QStringLiteral("DEFAULT");
      }
    }
  }
  db.executor().run(sql, params);
}

qint64 updateColumns(const AppDatabase& db, const TableDescriptor& table, const ColumnMap& columns,
                     const QString& where, std::span<const SqlValue> whereParams) {
  if (columns.isEmpty()) return 0;
  QString sql = QStringLiteral("UPDATE ") + quoteIdentifier(table.entityName()) + QStringLiteral(" SET ");
  std::vector<SqlValue> params;
  params.reserve(columns.size() + whereParams.size());
  for (const auto& entry : columns.entries()) {
    if (!params.empty()) sql += QStringLiteral(", ");
    sql += quoteIdentifier(entry.name()) + QStringLiteral(" = ?");
    params.push_back(entry.value);
  }
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  params.insert(params.end(), whereParams.begin(), whereParams.end());
  return db.executor().run(sql, params);
}

qint64 deleteWhere(const AppDatabase& db, const TableDescriptor& table, const QString& where, Params params) {
  QString sql = QStringLiteral("DELETE FROM ") + quoteIdentifier(table.entityName());
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  return db.executor().run(sql, std::span<const SqlValue>(params.begin(), params.size()));
}

QString selectAllSql(const TableDescriptor& table, const QString& clause) {
  QString sql = QStringLiteral("SELECT * FROM ") + quoteIdentifier(table.entityName());
  if (!clause.isEmpty()) sql += QLatin1Char(' ') + clause;
  return sql;
}

}  // namespace zivora::sql
