#include "core/database/migration_column_types.h"

#include <QStringList>
#include <utility>
#include <vector>

#include "core/database/migration_text_values.h"
#include "core/database/opening_refused.h"

namespace zivora {

namespace {

QString quoted(const QString& name) { return quoteIdentifier(name); }

bool isTextType(const QString& type) { return type == u"text" || type == u"character varying"; }

// Whether a PostgreSQL column of `type` can become `want` keeping every value it holds.
bool convertible(const QString& type, const QString& want) {
  if (want == u"double precision") return type == u"real" || type == u"integer" || type == u"smallint" || type == u"numeric";
  if (want == u"bigint") return type == u"integer" || type == u"smallint" || isTextType(type);
  return want == u"text" && type == u"character varying";
}

// Every value goes through its text, which is what the program reads of it: a single-precision
// 19.99 reads "19.99" and becomes the double 19.99, where a plain cast would make it
// 19.989999771118164.
QString postgresConversion(const QString& column, const QString& want) {
  return QStringLiteral("ALTER COLUMN %1 TYPE %2 USING %1::text::%2").arg(quoted(column), want);
}

// What the rebuilt SQLite table takes from the old column: the value as the program reads it. The
// texts of whole numbers and moments are whole numbers by then (MigrationTextValues).
QString sqliteCopy(const ColumnDescriptor& column) {
  const QString name = quoted(column.sqlName());
  switch (column.kind()) {
    case ColumnKind::Int:
    case ColumnKind::DateTime:
      return QStringLiteral("CASE WHEN typeof(%1) = 'text' THEN CAST(%1 AS INTEGER) ELSE %1 END").arg(name);
    case ColumnKind::Bool:
      return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL WHEN typeof(%1) IN ('integer', 'real') THEN %1 <> 0 ELSE 1 END")
          .arg(name);
    case ColumnKind::Text:
    case ColumnKind::Real: break;
  }
  return name;
}

}  // namespace

MigrationColumnTypes::MigrationColumnTypes(SqlExecutor& executor, const AppDatabase& schema)
    : executor_(executor), schema_(schema) {}

QString MigrationColumnTypes::query(SqlDialect dialect) {
  return dialect == SqlDialect::Sqlite ? QStringLiteral("SELECT m.name, p.name, lower(p.type) FROM sqlite_master m "
                                                        "JOIN pragma_table_info(m.name) p WHERE m.type = 'table'")
                                       : QStringLiteral("SELECT table_name, column_name, data_type FROM "
                                                        "information_schema.columns WHERE table_schema = current_schema()");
}

MigrationColumnTypes::Found MigrationColumnTypes::read(SqlExecutor& executor) {
  Found found;
  executor.run(query(executor.dialect()), {},
               [&](const ResultRow& row) { found[row.text(0)].insert(row.text(1), row.text(2)); });
  return found;
}

QString MigrationColumnTypes::expected(ColumnKind kind, SqlDialect dialect) {
  if (dialect == SqlDialect::Sqlite) return sqlType(kind, dialect).toLower();
  // The catalogue's name of float8.
  if (kind == ColumnKind::Real) return QStringLiteral("double precision");
  return sqlType(kind, dialect);
}

bool MigrationColumnTypes::align() const {
  const Found found = read(executor_);
  return executor_.dialect() == SqlDialect::Postgres ? alignPostgres(found) : alignSqlite(found);
}

std::vector<MigrationColumnTypes::Alteration> MigrationColumnTypes::postgresAlterations(const Found& found) const {
  std::vector<Alteration> alterations;
  for (const TableDescriptor* table : schema_.allSchemaEntities()) {
    const QHash<QString, QString> types = found.value(table->entityName());
    Alteration alteration{table, {}, {}};
    for (const ColumnDescriptor& column : table->columns()) {
      const QString type = types.value(column.sqlName());
      const QString want = expected(column.kind(), SqlDialect::Postgres);
      if (type.isEmpty() || type == want || !convertible(type, want)) continue;
      if (isTextType(type) && want == u"bigint") alteration.fromText.push_back(&column);
      alteration.clauses << postgresConversion(column.sqlName(), want);
    }
    if (!alteration.clauses.isEmpty()) alterations.push_back(std::move(alteration));
  }
  return alterations;
}

bool MigrationColumnTypes::convertsNothing(const Found& found) const { return postgresAlterations(found).empty(); }

bool MigrationColumnTypes::alignPostgres(const Found& found) const {
  const std::vector<Alteration> alterations = postgresAlterations(found);
  // Every conversion is checked first, so that a refusal leaves every table as it was.
  MigrationTextValues texts(executor_);
  for (const Alteration& alteration : alterations) {
    for (const ColumnDescriptor* column : alteration.fromText) texts.check(*alteration.table, *column);
  }
  texts.rewrite();
  // A real's text is the shortest that reads back as the same real only while this setting is
  // above zero, as it is by default; a server configured with 0 would print 99999.99 as 100000.
  if (!alterations.empty()) executor_.execute(QStringLiteral("SET LOCAL extra_float_digits = 1"));
  // One statement per table: the table is rewritten once.
  for (const Alteration& alteration : alterations) {
    executor_.execute(QStringLiteral("ALTER TABLE ") + quoted(alteration.table->entityName()) + QLatin1Char(' ') +
                      alteration.clauses.join(QStringLiteral(", ")));
  }
  return !alterations.empty();
}

bool MigrationColumnTypes::alignSqlite(const Found& found) const {
  MigrationTextValues texts(executor_);
  std::vector<const TableDescriptor*> rebuilt;
  for (const TableDescriptor* table : schema_.allSchemaEntities()) {
    const auto types = found.constFind(table->entityName());
    if (types == found.constEnd()) continue;
    bool differs = false;
    bool complete = true;
    for (const ColumnDescriptor& column : table->columns()) {
      const auto type = types->constFind(column.sqlName());
      if (type == types->constEnd()) {
        complete = false;
      } else if (*type != expected(column.kind(), SqlDialect::Sqlite)) {
        differs = true;
      }
    }
    // A table that still lacks a column is left for the check to name.
    if (!differs || !complete) continue;
    // The rebuild reads every column of whole numbers and moments as a number, whatever its
    // declared type: a text there, left by a hand edit or an import, is read first.
    for (const ColumnDescriptor& column : table->columns()) {
      if (column.kind() != ColumnKind::Int && column.kind() != ColumnKind::DateTime) continue;
      texts.check(*table, column, QStringLiteral("typeof(%1) = 'text'").arg(quoted(column.sqlName())));
    }
    rebuilt.push_back(table);
  }
  texts.rewrite();
  for (const TableDescriptor* table : rebuilt) rebuildSqliteTable(*table);
  return !rebuilt.empty();
}

void MigrationColumnTypes::rebuildSqliteTable(const TableDescriptor& table) const {
  const QString name = table.entityName();
  const SqlValue nameValue(name);
  const std::span<const SqlValue> params(&nameValue, 1);
  QStringList definitions;
  QStringList columns;
  QStringList values;
  for (const ColumnDescriptor& column : table.columns()) {
    definitions << column.definitionSql(SqlDialect::Sqlite);
    columns << quoted(column.sqlName());
    values << sqliteCopy(column);
  }
  // Columns of the old table that the program no longer knows come along as they are.
  executor_.run(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), params, [&](const ResultRow& row) {
    if (table.columnBySqlName(row.text(0))) return;
    definitions << (quoted(row.text(0)) + QLatin1Char(' ') + row.text(1)).trimmed();
    columns << quoted(row.text(0));
    values << quoted(row.text(0));
  });
  definitions << QStringLiteral("PRIMARY KEY (%1)").arg(quoted(table.keyColumn().sqlName()));
  QStringList indexes;
  executor_.run(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
                params, [&](const ResultRow& row) { indexes << row.text(0); });

  const QString rebuilding = quoted(QStringLiteral("zivora_rebuild_") + name);
  executor_.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(rebuilding, definitions.join(QStringLiteral(", "))));
  executor_.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                        .arg(rebuilding, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), quoted(name)));
  executor_.execute(QStringLiteral("DROP TABLE ") + quoted(name));
  executor_.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(rebuilding, quoted(name)));
  for (const QString& index : indexes) executor_.execute(index);
}

void MigrationColumnTypes::requireCurrent() const {
  const SqlDialect dialect = executor_.dialect();
  const Found found = read(executor_);
  QStringList missing;
  QStringList mistyped;
  for (const TableDescriptor* table : schema_.allSchemaEntities()) {
    const QHash<QString, QString> types = found.value(table->entityName());
    QStringList tableMissing;
    QStringList tableMistyped;
    for (const ColumnDescriptor& column : table->columns()) {
      const QString name = table->entityName() + QLatin1Char('.') + column.sqlName();
      const auto type = types.constFind(column.sqlName());
      if (type == types.constEnd()) {
        tableMissing << name;
      } else if (*type != expected(column.kind(), dialect)) {
        tableMistyped << name + QStringLiteral(" (") + *type + QLatin1Char(')');
      }
    }
    // A table that lacks columns is named for them alone: its types were left for want of them.
    if (tableMissing.isEmpty()) {
      mistyped << tableMistyped;
    } else {
      missing << tableMissing;
    }
  }
  QStringList problems;
  if (!missing.isEmpty()) problems << QStringLiteral("colonnes manquantes ") + missing.join(QStringLiteral(", "));
  if (!mistyped.isEmpty()) problems << QStringLiteral("colonnes d'un autre type ") + mistyped.join(QStringLiteral(", "));
  if (!problems.isEmpty()) throw OpeningRefused::upgrade(problems.join(QStringLiteral(" ; ")));
}

}  // namespace zivora
