/*
 * Serves the schema's table descriptors and the key/value settings, all through one shared
 * executor. The catalogue macro generates one accessor per table, and each builds its descriptor
 * in its own slot at first use. Walking the whole schema calls them all, so creating the tables
 * also builds the descriptors still missing. Single settings go through the sql helpers, while
 * bulk reads run their own SELECT on the executor.
 */
#include "core/database/app_database.h"

#include "core/database/table_statements.h"

namespace zivora {

AppDatabase::AppDatabase(std::shared_ptr<SqlExecutor> executor) : executor_(std::move(executor)) {}

AppDatabase::~AppDatabase() = default;

template <typename Table>
const Table& AppDatabase::lazily(std::unique_ptr<Table>& slot) const {
  // Held while the descriptor is built, so that two threads never fill one slot twice. The mutex
  // is not recursive: a Table constructor that called an accessor of this database would deadlock.
  std::lock_guard lock(mutex_);
  if (!slot) slot = std::make_unique<Table>(this);
  return *slot;
}

#define ZV_ACCESSOR_DEF(accessor, Table) \
  const Table& AppDatabase::accessor() const { return lazily(accessor##_); }
ZV_SCHEMA_TABLES(ZV_ACCESSOR_DEF)
#undef ZV_ACCESSOR_DEF

std::vector<const TableDescriptor*> AppDatabase::allSchemaEntities() const {
  std::vector<const TableDescriptor*> tables;
#define ZV_ENTITY(accessor, Table) tables.push_back(&accessor());
  ZV_SCHEMA_TABLES(ZV_ENTITY)
#undef ZV_ENTITY
  return tables;
}

void AppDatabase::createAllTables() const {
  executor_->transaction([&] {
    for (const TableDescriptor* table : allSchemaEntities()) executor_->execute(table->createTableSql(dialect()));
  });
}

namespace {

// A row of (key, value); a null value counts as absent.
void insertSetting(QHash<QString, QString>& values, const ResultRow& row) {
  if (!row.isNull(1)) values.insert(row.text(0), row.text(1));
}

}  // namespace

std::optional<QString> AppDatabase::getSetting(const QString& key) const {
  const std::optional<Setting> row = sql::selectOne(*this, settings(), QStringLiteral("WHERE \"key\" = ?"), {key});
  if (!row) return std::nullopt;
  return row->value;
}

QHash<QString, QString> AppDatabase::getSettings(const QStringList& keys) const {
  QHash<QString, QString> values;
  // An empty list would produce "IN ()", which PostgreSQL rejects as a syntax error.
  if (keys.isEmpty()) return values;
  QStringList marks;
  std::vector<SqlValue> params;
  for (const QString& key : keys) {
    marks << QStringLiteral("?");
    params.emplace_back(key);
  }
  // Two keys give "IN (?,?)": only the marks enter the text, and the keys are bound in the same
  // order. A repeated key still matches its row once.
  executor_->run(QStringLiteral("SELECT \"key\", value FROM settings WHERE \"key\" IN (%1)").arg(marks.join(u',')),
                 params, [&](const ResultRow& row) { insertSetting(values, row); });
  return values;
}

QHash<QString, QString> AppDatabase::getAllSettings() const {
  QHash<QString, QString> values;
  executor_->run(QStringLiteral("SELECT \"key\", value FROM settings"), {},
                 [&](const ResultRow& row) { insertSetting(values, row); });
  return values;
}

void AppDatabase::saveSetting(const QString& key, const QString& value) const {
  sql::insert(*this, settings(), SettingsCompanion::insert({.key = key, .value = value}), sql::InsertMode::OrUpdate);
}

}  // namespace zivora
