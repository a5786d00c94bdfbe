/*
 * Writes the SQL for inserting, updating, deleting and selecting rows of a described table, and
 * sends it with the values bound as parameters. The insert and update texts are cached on the
 * table under a 64-bit key: the low 58 bits tell which columns are set, the top 6 the kind of
 * statement. Conditions from the caller are appended after the cached part. Because the key tells
 * which columns are set but not their order, maps with the same columns must list them in the same
 * order, or values would be bound to the wrong columns.
 */
#include "core/database/table_statements.h"

#include <QStringList>
#include <algorithm>
#include <utility>

namespace zivora::sql {

namespace {

// Which columns a map sets, as one bit per column position.
quint64 columnMask(const TableDescriptor& table, const ColumnMap& columns) {
  // Columns at positions 0 and 3 give 1 + 8 = 9. Positions must stay below 58, where the kind of
  // statement begins in the cache keys.
  quint64 mask = 0;
  for (const auto& entry : columns.entries()) mask |= quint64{1} << table.indexOf(*entry.column);
  return mask;
}

QString buildInsert(const TableDescriptor& table, const ColumnMap& columns, InsertMode mode, SqlDialect dialect) {
  const bool sqlite = dialect == SqlDialect::Sqlite;
  QString sql;
  if (mode == InsertMode::OrIgnore && sqlite) sql = QStringLiteral("INSERT OR IGNORE INTO ");
  else if (mode == InsertMode::OrReplace && sqlite) sql = QStringLiteral("INSERT OR REPLACE INTO ");
  else sql = QStringLiteral("INSERT INTO ");
  sql += quoteIdentifier(table.entityName()) + QStringLiteral(" (");
  QString placeholders;
  bool first = true;
  int number = 0;
  for (const auto& entry : columns.entries()) {
    if (!first) {
      sql += QStringLiteral(", ");
      placeholders += QStringLiteral(", ");
    }
    first = false;
    sql += quoteIdentifier(entry.name());
    // Numbered, so that the update part below can name the same value a second time without
    // binding it twice.
    placeholders += QStringLiteral("?%1").arg(++number);
  }
  sql += QStringLiteral(") VALUES (") + placeholders + QLatin1Char(')');

  const QString key = quoteIdentifier(table.keyColumn().sqlName());
  if (mode == InsertMode::OrIgnore && !sqlite) {
    sql += QStringLiteral(" ON CONFLICT (") + key + QStringLiteral(") DO NOTHING");
  } else if (mode == InsertMode::OrUpdate || (mode == InsertMode::OrReplace && !sqlite)) {
    // The update takes the record's own values again, by parameter number, never "excluded".
    sql += QStringLiteral(" ON CONFLICT (") + key + QStringLiteral(") DO UPDATE SET ");
    // `parameter` counts the set columns in table order, which matches the numbers given above as
    // long as the map lists its columns in that order too.
    const quint64 mask = columnMask(table, columns);
    first = true;
    int parameter = 0;
    for (size_t i = 0; i < table.columns().size(); ++i) {
      const bool set = mask & (quint64{1} << i);
      if (set) ++parameter;
      // With columns id, name, price and only id and price set, OrUpdate writes id = ?1, price =
      // ?2 and leaves the name as stored; OrReplace also writes name = DEFAULT, because a replaced
      // row keeps nothing of the old one.
      if (!set && mode != InsertMode::OrReplace) continue;
      if (!first) sql += QStringLiteral(", ");
      first = false;
      sql += quoteIdentifier(table.column(int(i)).sqlName()) +
             (set ? QStringLiteral(" = ?%1").arg(parameter) : QStringLiteral(" = DEFAULT"));
    }
  }
  return sql;
}

}  // namespace

void insertColumns(const AppDatabase& db, const TableDescriptor& table, const ColumnMap& columns, InsertMode mode) {
  const SqlDialect dialect = db.dialect();
  // The mode plus 1 keeps the kind above 0, which belongs to the updates, so an insert and an
  // update of the same columns do not share a text.
  const quint64 key = columnMask(table, columns) | (quint64(mode) + 1) << 58;
  const QString sql = table.cachedStatement(key, [&] { return buildInsert(table, columns, mode, dialect); });
  std::vector<SqlValue> params;
  params.reserve(columns.size());
  for (const auto& entry : columns.entries()) params.push_back(entry.value);
  db.executor().send(sql, params);
}

namespace {

// The UPDATE of the record's set columns on the rows that `where` selects, and its parameters.
std::pair<QString, std::vector<SqlValue>> updateStatement(const TableDescriptor& table, const ColumnMap& columns,
                                                          const QString& where, std::span<const SqlValue> whereParams) {
  // The cached part ends before WHERE, so one entry serves updates with different conditions.
  const QString set = table.cachedStatement(columnMask(table, columns), [&] {
    QString sql = QStringLiteral("UPDATE ") + quoteIdentifier(table.entityName()) + QStringLiteral(" SET ");
    bool first = true;
    for (const auto& entry : columns.entries()) {
      if (!first) sql += QStringLiteral(", ");
      first = false;
      sql += quoteIdentifier(entry.name()) + QStringLiteral(" = ?");
    }
    return sql;
  });
  std::vector<SqlValue> params;
  params.reserve(columns.size() + whereParams.size());
  for (const auto& entry : columns.entries()) params.push_back(entry.value);
  // The placeholders are plain ?, bound in order of appearance: the column values come first, then
  // those of `where`, which must therefore use plain ? as well.
  params.insert(params.end(), whereParams.begin(), whereParams.end());
  // An empty `where` updates every row of the table.
  return {where.isEmpty() ? set : set + QStringLiteral(" WHERE ") + where, std::move(params)};
}

}  // namespace

qint64 updateColumns(const AppDatabase& db, const TableDescriptor& table, const ColumnMap& columns,
                     const QString& where, std::span<const SqlValue> whereParams) {
  // Without columns the SET list would be empty and the SQL invalid, so nothing is sent and no row
  // counts as changed.
  if (columns.isEmpty()) return 0;
  const auto [sql, params] = updateStatement(table, columns, where, whereParams);
  return db.executor().run(sql, params);
}

void sendUpdateColumns(const AppDatabase& db, const TableDescriptor& table, const ColumnMap& columns,
                       const QString& where, std::span<const SqlValue> whereParams, const std::optional<Guard>& guard) {
  // Nothing is sent for an empty record, and `guard` is then not used either.
  if (columns.isEmpty()) return;
  const auto [sql, params] = updateStatement(table, columns, where, whereParams);
  db.executor().send(sql, params, guard);
}

namespace {

// Parameters of one statement stay well within what every engine build accepts (999 for the
// oldest SQLite), and the statement shapes prepared per table stay few.
constexpr size_t kMaxParameters = 999;
constexpr size_t kMaxRowsPerStatement = 32;

// Kinds of cached statements beside the inserts of insertColumns (keys 1 to 4 above the column
// bits) and the updates (0): an insert held by a condition, and a multi-row insert of 1 to 32 rows.
constexpr quint64 kInsertWhenKind = 15;
// The number of rows is added to it, giving kinds 17 to 48: clear of the other kinds and within
// the 6 bits above the columns.
constexpr quint64 kInsertRowsKind = 16;
static_assert(kInsertRowsKind + kMaxRowsPerStatement < 64);

QString columnList(const ColumnMap& columns) {
  QStringList names;
  for (const auto& entry : columns.entries()) names << quoteIdentifier(entry.name());
  return names.join(QStringLiteral(", "));
}

// The order counts too: the rows of one statement share one column list, so their values must line
// up with it.
bool sameColumns(const ColumnMap& a, const ColumnMap& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a.entries()[i].column != b.entries()[i].column) return false;
  }
  return true;
}

}  // namespace

void insertRows(const AppDatabase& db, const TableDescriptor& table, const std::vector<ColumnMap>& rows) {
  // Groups neighbouring rows of the same shape, which keeps the order of `rows`: 70 alike go as
  // 32, 32 and 6, while shapes A, A, B, A take three statements. An empty list sends nothing.
  size_t first = 0;
  while (first < rows.size()) {
    const ColumnMap& shape = rows[first];
    const size_t width = std::max<size_t>(1, shape.size());
    // 10 columns allow 999 / 10 = 99 rows, cut to 32; 40 columns allow 24. The width of at least 1
    // avoids a division by zero for a record without columns.
    const size_t most = std::max<size_t>(1, std::min(kMaxRowsPerStatement, kMaxParameters / width));
    size_t end = first + 1;
    while (end < rows.size() && end - first < most && sameColumns(shape, rows[end])) ++end;
    const size_t count = end - first;
    const QString sql = table.cachedStatement(columnMask(table, shape) | (kInsertRowsKind + count) << 58, [&] {
      QString text = QStringLiteral("INSERT INTO ") + quoteIdentifier(table.entityName()) + QStringLiteral(" (") +
                     columnList(shape) + QStringLiteral(") VALUES ");
      size_t number = 0;
      for (size_t row = 0; row < count; ++row) {
        if (row > 0) text += QStringLiteral(", ");
        text += QLatin1Char('(');
        for (size_t column = 0; column < shape.size(); ++column) {
          if (column > 0) text += QStringLiteral(", ");
          // The numbers run on across the rows: with 3 columns the second row starts at ?4, in
          // step with the values gathered row by row below.
          text += QStringLiteral("?%1").arg(++number);
        }
        text += QLatin1Char(')');
      }
      return text;
    });
    std::vector<SqlValue> params;
    params.reserve(count * shape.size());
    for (size_t row = first; row < end; ++row) {
      for (const auto& entry : rows[row].entries()) params.push_back(entry.value);
    }
    db.executor().send(sql, params);
    first = end;
  }
}

namespace {

QString insertWhenSql(const TableDescriptor& table, const ColumnMap& columns, const QString& condition) {
  // The row's part is built once per set of columns; the condition follows it.
  return table.cachedStatement(columnMask(table, columns) | kInsertWhenKind << 58, [&] {
    // Each value is named after its column, so the condition can refer to the new row as
    // incoming.column. The row is inserted only where the condition holds, and the condition may
    // not be empty, since the cached text ends in WHERE.
    QString values;
    int number = 0;
    for (const auto& entry : columns.entries()) {
      if (number > 0) values += QStringLiteral(", ");
      values += QStringLiteral("?%1 AS %2").arg(++number).arg(quoteIdentifier(entry.name()));
    }
    return QStringLiteral("INSERT INTO ") + quoteIdentifier(table.entityName()) + QStringLiteral(" (") +
           columnList(columns) + QStringLiteral(") SELECT * FROM (SELECT ") + values +
           QStringLiteral(") AS incoming WHERE ");
  }) + condition;
}

std::vector<SqlValue> valuesOf(const ColumnMap& columns) {
  std::vector<SqlValue> params;
  params.reserve(columns.size());
  for (const auto& entry : columns.entries()) params.push_back(entry.value);
  return params;
}

}  // namespace

void insertColumnsGuarded(const AppDatabase& db, const TableDescriptor& table, const ColumnMap& columns,
                          const BoundCondition& condition, const Guard& guard) {
  // The row's values go in first, to keep the numbers ?1 to ?n that insertWhenSql gives them; the
  // condition is then handed the list already holding them.
  std::vector<SqlValue> params = valuesOf(columns);
  const QString sql = insertWhenSql(table, columns, condition(params));
  db.executor().send(sql, params, guard);
}

qint64 deleteWhere(const AppDatabase& db, const TableDescriptor& table, const QString& where, Params params) {
  QString sql = QStringLiteral("DELETE FROM ") + quoteIdentifier(table.entityName());
  // An empty `where` deletes every row of the table.
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  return db.executor().run(sql, std::span<const SqlValue>(params.begin(), params.size()));
}

// `clause` is the whole tail with its own keyword, such as "WHERE id = ?", unlike `where` above,
// which comes without it.
QString selectAllSql(const TableDescriptor& table, const QString& clause) {
  QString sql = QStringLiteral("SELECT * FROM ") + quoteIdentifier(table.entityName());
  if (!clause.isEmpty()) sql += QLatin1Char(' ') + clause;
  return sql;
}

}  // namespace zivora::sql
