#include "core/database/schema_migrator.h"

#include <QDebug>
#include <QStringList>
#include <stdexcept>

namespace zivora {

namespace {

// The migrator borrows the executor it was handed: a shared pointer that owns nothing gives the
// database object its descriptors without tying the executor's lifetime to the migration.
std::shared_ptr<SqlExecutor> borrowed(SqlExecutor& executor) { return {std::shared_ptr<SqlExecutor>(), &executor}; }

}  // namespace

SchemaMigrator::SchemaMigrator(SqlExecutor& executor) : executor_(executor), schema_(borrowed(executor)) {}

void SchemaMigrator::install(SqlExecutor& executor) {
  executor.setOpener([](SqlExecutor& opening) { SchemaMigrator(opening).run(); });
}

void SchemaMigrator::run() {
  executor_.transaction([&] {
    const int stored = storedVersion();
    if (stored < AppDatabase::schemaVersion) {
      if (stored == 0) {
        onCreate();
      } else {
        onUpgrade(stored);
      }
      requireCurrentColumns();
      recordVersion();
    }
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
        existingColumns(QString::fromLatin1(statement.table)).contains(QString::fromLatin1(statement.columns.front().name))) {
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

void SchemaMigrator::requireCurrentColumns() const {
  QStringList missing;
  for (const TableDescriptor* table : schema_.allSchemaEntities()) {
    const QSet<QString> existing = existingColumns(table->entityName());
    for (const ColumnDescriptor& column : table->columns()) {
      if (!existing.contains(column.sqlName())) missing << table->entityName() + QLatin1Char('.') + column.sqlName();
    }
  }
  if (!missing.isEmpty()) {
    throw SqlError(QStringLiteral("The database cannot be brought to schema version %1: missing columns %2")
                       .arg(AppDatabase::schemaVersion)
                       .arg(missing.join(QStringLiteral(", "))));
  }
}

const ColumnDescriptor& SchemaMigrator::currentColumn(const char* table, const char* column) const {
  for (const TableDescriptor* descriptor : schema_.allSchemaEntities()) {
    if (descriptor->entityName() != QLatin1String(table)) continue;
    if (const ColumnDescriptor* found = descriptor->columnBySqlName(QString::fromLatin1(column))) return *found;
  }
  throw std::logic_error(std::string("No current definition of column ") + table + '.' + column);
}

QSet<QString> SchemaMigrator::existingColumns(const QString& table) const {
  const QString sql = executor_.dialect() == SqlDialect::Sqlite
                          ? QStringLiteral("SELECT name FROM pragma_table_info(?)")
                          : QStringLiteral("SELECT column_name FROM information_schema.columns "
                                           "WHERE table_schema = current_schema() AND table_name = ?");
  QSet<QString> columns;
  const SqlValue name(table);
  executor_.run(sql, std::span(&name, 1), [&](const ResultRow& row) { columns.insert(row.text(0)); });
  return columns;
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
