#include "core/database/schema_migrator.h"

#include <QDebug>
#include <QStringList>
#include <stdexcept>

namespace zivora {

namespace {

// The migrator borrows the executor it was handed: a shared pointer that owns nothing gives the
// database object its descriptors without tying the executor's lifetime to the migration.
std::shared_ptr<SqlExecutor> borrowed(SqlExecutor& executor) { return {std::shared_ptr<SqlExecutor>(), &executor}; }

// The PostgreSQL type a column found with `type` is brought to, or empty when it is wide enough.
QString widerType(ColumnKind kind, const QString& type) {
  if (kind == ColumnKind::Real && type == u"real") return QStringLiteral("double precision");
  if ((kind == ColumnKind::Int || kind == ColumnKind::DateTime) && type == u"integer") return QStringLiteral("bigint");
  return {};
}

// Whether a PostgreSQL column of that type holds every value of its kind. Moments written by the
// raw steps of older versions live in text columns, which hold them whole.
bool holdsKind(ColumnKind kind, const QString& type) {
  switch (kind) {
    case ColumnKind::Text: return type == u"text" || type == u"character varying";
    case ColumnKind::Int: return type == u"bigint";
    case ColumnKind::Real: return type == u"double precision";
    case ColumnKind::Bool: return type == u"boolean";
    case ColumnKind::DateTime: return type == u"bigint" || type == u"text";
  }
  return false;
}

}  // namespace

SchemaMigrator::SchemaMigrator(SqlExecutor& executor) : executor_(executor), schema_(borrowed(executor)) {}

void SchemaMigrator::install(SqlExecutor& executor) {
  executor.setOpener([](SqlExecutor& opening) { SchemaMigrator(opening).run(); });
}

void SchemaMigrator::run() {
  const bool postgres = executor_.dialect() == SqlDialect::Postgres;
  executor_.transaction([&] {
    // Taken before the version is read: CREATE TABLE IF NOT EXISTS is not safe against another
    // session creating the same table at the same moment.
    if (postgres) executor_.execute(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kOpeningLockKey));
    const int stored = storedVersion();
    const bool upgraded = stored < AppDatabase::schemaVersion;
    if (upgraded) {
      if (stored == 0) {
        onCreate();
      } else {
        onUpgrade(stored);
      }
    }
    // Also at the current version: a database upgraded before the widening existed keeps its
    // narrow columns until an opening widens them.
    const bool widened = postgres && widenNarrowColumns();
    if (upgraded || widened) requireCurrentColumns();
    if (upgraded) recordVersion();
    beforeOpen();
  });
}

int SchemaMigrator::storedVersion() const {
  int version = 0;
  if (executor_.dialect() == SqlDialect::Sqlite) {
    executor_.run(QStringLiteral("PRAGMA user_version"), {}, [&](const ResultRow& row) { version = int(row.integer(0)); });
  } else {
    executor_.run(QStringLiteral("SELECT obj_description(to_regclass('settings'), 'pg_class')"), {},
                  [&](const ResultRow& row) {
                    if (!row.isNull(0)) version = row.text(0).toInt();
                  });
  }
  return version;
}

void SchemaMigrator::recordVersion() {
  const QString version = QString::number(AppDatabase::schemaVersion);
  if (executor_.dialect() == SqlDialect::Sqlite) {
    executor_.execute(QStringLiteral("PRAGMA user_version = ") + version);
  } else {
    executor_.execute(QStringLiteral("COMMENT ON TABLE \"settings\" IS '%1'").arg(version));
  }
}

void SchemaMigrator::onCreate() { schema_.createAllTables(); }

void SchemaMigrator::onUpgrade(int stored) {
  schema_.createAllTables();
  for (const RawStep& step : rawSteps()) {
    if (stored < step.below) runRawStep(step);
  }
  for (const ColumnStep& step : columnSteps()) {
    if (stored < step.below) runColumnStep(step);
  }
}

void SchemaMigrator::beforeOpen() {
  for (const SchemaIndex& index : schemaIndexes()) tryExecute(index.sql(), QStringLiteral("[DB] Index: "));
}

void SchemaMigrator::runRawStep(const RawStep& step) {
  const SqlDialect dialect = executor_.dialect();
  for (const RawStatement& statement : step.statements) {
    if (dialect == SqlDialect::Sqlite && statement.form == RawStatement::Form::AddColumn &&
        columnTypes().value(QString::fromLatin1(statement.table)).contains(QString::fromLatin1(statement.columns.front().name))) {
      continue;
    }
    if (!tryExecute(statement.sql(dialect), QLatin1String(step.note))) return;
  }
}

void SchemaMigrator::runColumnStep(const ColumnStep& step) {
  for (const auto& [table, column] : step.columns) {
    const ColumnDescriptor& definition = currentColumn(table, column);
    const QString sql = QStringLiteral("ALTER TABLE ") + quoteIdentifier(QString::fromLatin1(table)) +
                        QStringLiteral(" ADD COLUMN ") + definition.definitionSql(executor_.dialect());
    tryExecute(sql, QString::fromLatin1(step.note).replace(QStringLiteral("%1"), QLatin1String(column)));
  }
}

bool SchemaMigrator::widenNarrowColumns() {
  const ColumnTypes types = columnTypes();
  bool widened = false;
  for (const TableDescriptor* table : schema_.allSchemaEntities()) {
    const QHash<QString, QString> found = types.value(table->entityName());
    QStringList changes;
    for (const ColumnDescriptor& column : table->columns()) {
      const QString wider = widerType(column.kind(), found.value(column.sqlName()));
      if (!wider.isEmpty()) changes << QStringLiteral("ALTER COLUMN ") + quoteIdentifier(column.sqlName()) + QStringLiteral(" TYPE ") + wider;
    }
    if (changes.isEmpty()) continue;
    // One statement per table: the table is rewritten once.
    executor_.execute(QStringLiteral("ALTER TABLE ") + quoteIdentifier(table->entityName()) + QLatin1Char(' ') +
                      changes.join(QStringLiteral(", ")));
    widened = true;
  }
  return widened;
}

void SchemaMigrator::requireCurrentColumns() const {
  const bool postgres = executor_.dialect() == SqlDialect::Postgres;
  const ColumnTypes types = columnTypes();
  QStringList missing;
  QStringList mistyped;
  for (const TableDescriptor* table : schema_.allSchemaEntities()) {
    const QHash<QString, QString> found = types.value(table->entityName());
    for (const ColumnDescriptor& column : table->columns()) {
      const QString name = table->entityName() + QLatin1Char('.') + column.sqlName();
      const auto type = found.constFind(column.sqlName());
      if (type == found.constEnd()) {
        missing << name;
      } else if (postgres && !holdsKind(column.kind(), *type)) {
        mistyped << name + QStringLiteral(" (") + *type + QLatin1Char(')');
      }
    }
  }
  QStringList problems;
  if (!missing.isEmpty()) problems << QStringLiteral("missing columns ") + missing.join(QStringLiteral(", "));
  if (!mistyped.isEmpty()) problems << QStringLiteral("columns of another type ") + mistyped.join(QStringLiteral(", "));
  if (!problems.isEmpty()) {
    throw SqlError(QStringLiteral("The database cannot be brought to schema version %1: %2")
                       .arg(AppDatabase::schemaVersion)
                       .arg(problems.join(QStringLiteral("; "))));
  }
}

const ColumnDescriptor& SchemaMigrator::currentColumn(const char* table, const char* column) const {
  for (const TableDescriptor* descriptor : schema_.allSchemaEntities()) {
    if (descriptor->entityName() != QLatin1String(table)) continue;
    if (const ColumnDescriptor* found = descriptor->columnBySqlName(QString::fromLatin1(column))) return *found;
  }
  throw std::logic_error(std::string("No current definition of column ") + table + '.' + column);
}

SchemaMigrator::ColumnTypes SchemaMigrator::columnTypes() const {
  const QString sql = executor_.dialect() == SqlDialect::Sqlite
                          ? QStringLiteral("SELECT m.name, p.name, lower(p.type) FROM sqlite_master m "
                                           "JOIN pragma_table_info(m.name) p WHERE m.type = 'table'")
                          : QStringLiteral("SELECT table_name, column_name, data_type FROM information_schema.columns "
                                           "WHERE table_schema = current_schema()");
  ColumnTypes types;
  executor_.run(sql, {}, [&](const ResultRow& row) { types[row.text(0)].insert(row.text(1), row.text(2)); });
  return types;
}

bool SchemaMigrator::tryExecute(const QString& sql, const QString& note) {
  try {
    executor_.transaction([&] { executor_.execute(sql); });
    return true;
  } catch (const SqlError& error) {
    qWarning().noquote() << note + error.message();
    return false;
  }
}

}  // namespace zivora
