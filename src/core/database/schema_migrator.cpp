#include "core/database/schema_migrator.h"

#include <QDebug>
#include <stdexcept>

#include "core/database/migration_column_types.h"
#include "core/database/migration_login_codes.h"
#include "core/database/opening_refused.h"

namespace zivora {

namespace {

// The migrator borrows the executor it was handed: a shared pointer that owns nothing gives the
// database object its descriptors without tying the executor's lifetime to the migration.
std::shared_ptr<SqlExecutor> borrowed(SqlExecutor& executor) { return {std::shared_ptr<SqlExecutor>(), &executor}; }

// The version on PostgreSQL: the comment of the `settings` table.
const QString kPostgresVersion = QStringLiteral("obj_description(to_regclass('settings'), 'pg_class')");

}  // namespace

SchemaMigrator::SchemaMigrator(SqlExecutor& executor) : executor_(executor), schema_(borrowed(executor)) {}

void SchemaMigrator::install(SqlExecutor& executor) {
  executor.setOpener([](SqlExecutor& opening) { SchemaMigrator(opening).run(); });
}

void SchemaMigrator::run() {
  const bool postgres = executor_.dialect() == SqlDialect::Postgres;
  // Tills opening a shared database together each read that it is up to date, without the lock,
  // and write nothing; only an opening with something to do takes it (and reads again once it
  // holds it).
  if (postgres && upToDate()) return;
  try {
    migrate(postgres);
  } catch (const SqlError& failure) {
    if (postgres && failure.engineCode() == QLatin1String("42501")) refuseWithoutCreate();
    throw;
  }
}

void SchemaMigrator::migrate(bool postgres) {
  executor_.transaction([&] {
    // Taken before the version is read: CREATE TABLE IF NOT EXISTS is not safe against another
    // session creating the same table at the same moment.
    if (postgres) executor_.execute(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kOpeningLockKey));
    const int recorded = recordedVersion();
    refuseNewer(recorded);
    const bool upgraded = recorded < AppDatabase::schemaVersion;
    if (upgraded) {
      if (recorded > 0) {
        onUpgrade(recorded);
      } else if (holdsSchemaTables()) {
        qInfo().noquote() << "[DB] No schema version recorded: every step brings the existing tables up to date";
        onUpgrade(std::nullopt);
      } else {
        onCreate();
      }
    }
    // Also at the current version: a database upgraded before a conversion existed keeps its
    // columns of another type until an opening converts them.
    const MigrationColumnTypes types(executor_, schema_);
    const bool converted = types.align();
    if (upgraded || converted) types.requireCurrent();
    if (upgraded) recordVersion();
    beforeOpen();
  });
}

void SchemaMigrator::refuseWithoutCreate() const {
  std::optional<OpeningRefused> refusal;
  try {
    // A schema that does not exist (current_schema() null) is not this refusal.
    executor_.run(QStringLiteral("SELECT current_user, current_schema(), current_database() "
                                 "WHERE NOT has_schema_privilege(current_schema(), 'CREATE')"),
                  {}, [&](const ResultRow& row) {
                    refusal = OpeningRefused::missingCreate(row.text(0), row.text(1), row.text(2));
                  });
  } catch (const SqlError&) {
    return;  // the opening's own failure is told
  }
  if (refusal) throw *refusal;
}

bool SchemaMigrator::upToDate() const {
  // The version, the column types and the indexes in one query: every start of a till opens the
  // database, and on a slow shop network each query is a trip it waits for.
  int recorded = 0;
  MigrationColumnTypes::Found columns;
  QSet<QString> indexes;
  executor_.run(QStringLiteral("SELECT 'version', %1, NULL, NULL UNION ALL SELECT 'column', c.* FROM (%2) c "
                               "UNION ALL SELECT 'index', indexname, NULL, NULL FROM pg_indexes "
                               "WHERE schemaname = current_schema()")
                    .arg(kPostgresVersion, MigrationColumnTypes::query(SqlDialect::Postgres)),
                {}, [&](const ResultRow& row) {
                  const QString kind = row.text(0);
                  if (kind == QLatin1String("version")) {
                    if (!row.isNull(1)) recorded = row.text(1).toInt();
                  } else if (kind == QLatin1String("column")) {
                    columns[row.text(1)].insert(row.text(2), row.text(3));
                  } else {
                    indexes.insert(row.text(1));
                  }
                });
  refuseNewer(recorded);
  if (recorded != AppDatabase::schemaVersion) return false;
  if (!MigrationColumnTypes(executor_, schema_).convertsNothing(columns)) return false;
  for (const SchemaIndex& index : schemaIndexes()) {
    if (!indexes.contains(QString::fromLatin1(index.name).toLower())) return false;
  }
  return true;
}

int SchemaMigrator::recordedVersion() const {
  int version = 0;
  if (executor_.dialect() == SqlDialect::Sqlite) {
    executor_.run(QStringLiteral("PRAGMA user_version"), {}, [&](const ResultRow& row) { version = int(row.integer(0)); });
  } else {
    executor_.run(QStringLiteral("SELECT ") + kPostgresVersion, {},
                  [&](const ResultRow& row) {
                    if (!row.isNull(0)) version = row.text(0).toInt();
                  });
  }
  return version;
}

void SchemaMigrator::refuseNewer(int recorded) {
  if (recorded <= AppDatabase::schemaVersion) return;
  qWarning().noquote() << QStringLiteral("[DB] Opening refused: schema version %1 is newer than this program's %2")
                              .arg(recorded)
                              .arg(AppDatabase::schemaVersion);
  throw OpeningRefused::newerVersion();
}

bool SchemaMigrator::holdsSchemaTables() const {
  const MigrationColumnTypes::Found found = MigrationColumnTypes::read(executor_);
  for (const TableDescriptor* table : schema_.allSchemaEntities()) {
    if (found.contains(table->entityName())) return true;
  }
  return false;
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

void SchemaMigrator::onUpgrade(StoredVersion stored) {
  schema_.createAllTables();
  present_.clear();
  const MigrationColumnTypes::Found found = MigrationColumnTypes::read(executor_);
  for (auto table = found.cbegin(); table != found.cend(); ++table) {
    present_.insert(table.key(), QSet<QString>(table->keyBegin(), table->keyEnd()));
  }
  for (const RawStep& step : rawSteps()) {
    if (step.runsFor(stored)) runRawStep(step);
  }
  for (const ColumnStep& step : columnSteps()) {
    if (step.runsFor(stored)) runColumnStep(step);
  }
  if (!stored || *stored < kUniqueLoginCodesVersion) MigrationLoginCodes::separate(schema_);
}

void SchemaMigrator::beforeOpen() {
  for (const SchemaIndex& index : schemaIndexes()) tryExecute(index.sql(), QStringLiteral("[DB] Index: "));
}

void SchemaMigrator::runRawStep(const RawStep& step) {
  for (const RawStatement& statement : step.statements) {
    // A table the create-all made, or a column that is there already, is not made again.
    if (statement.form == RawStatement::Form::CreateTable && present_.contains(QLatin1String(statement.table))) continue;
    if (statement.form == RawStatement::Form::AddColumn && exists(statement.table, statement.columns.front().name)) continue;
    if (!tryExecute(statement.sql(executor_.dialect()), QLatin1String(step.note))) return;
    for (const RawStatement::Column& column : statement.columns) {
      present_[QLatin1String(statement.table)].insert(QLatin1String(column.name));
    }
  }
}

void SchemaMigrator::runColumnStep(const ColumnStep& step) {
  for (const auto& [table, column] : step.columns) {
    if (exists(table, column)) continue;
    const ColumnDescriptor& definition = currentColumn(table, column);
    const QString sql = QStringLiteral("ALTER TABLE ") + quoteIdentifier(QString::fromLatin1(table)) +
                        QStringLiteral(" ADD COLUMN ") + definition.definitionSql(executor_.dialect());
    if (tryExecute(sql, QString::fromLatin1(step.note).replace(QStringLiteral("%1"), QLatin1String(column)))) {
      present_[QLatin1String(table)].insert(QLatin1String(column));
    }
  }
}

bool SchemaMigrator::exists(const char* table, const char* column) const {
  return present_.value(QLatin1String(table)).contains(QLatin1String(column));
}

const ColumnDescriptor& SchemaMigrator::currentColumn(const char* table, const char* column) const {
  for (const TableDescriptor* descriptor : schema_.allSchemaEntities()) {
    if (descriptor->entityName() != QLatin1String(table)) continue;
    if (const ColumnDescriptor* found = descriptor->columnBySqlName(QString::fromLatin1(column))) return *found;
  }
  throw std::logic_error(std::string("No current definition of column ") + table + '.' + column);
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
