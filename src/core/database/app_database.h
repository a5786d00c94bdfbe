#pragma once

#include <QHash>
#include <QStringList>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/database/schema/catalogue.h"
#include "core/database/sql_executor.h"

namespace zivora {

// The database object: one per opened database, over the executor of the chosen engine. It
// creates each table descriptor at the first use of its accessor and keeps it; constructing it
// never contacts the engine.
class AppDatabase {
 public:
  // The schema version this program creates and upgrades to (SchemaMigrator).
  static constexpr int schemaVersion = 30;

  explicit AppDatabase(std::shared_ptr<SqlExecutor> executor);
  ~AppDatabase();
  AppDatabase(const AppDatabase&) = delete;
  AppDatabase& operator=(const AppDatabase&) = delete;

  SqlExecutor& executor() const { return *executor_; }
  // The engine type mapping: which engine values are bound for and read from.
  SqlDialect dialect() const { return executor_->dialect(); }

#define ZV_ACCESSOR_DECL(accessor, Table) const Table& accessor() const;
  ZV_SCHEMA_TABLES(ZV_ACCESSOR_DECL)
#undef ZV_ACCESSOR_DECL

  // Every table's descriptor, in catalogue order.
  std::vector<const TableDescriptor*> allSchemaEntities() const;

  // Creates every table that does not exist yet, in catalogue order, in one transaction.
  void createAllTables() const;

  // The shared setting: the `settings` row of that key, none when there is no such row.
  std::optional<QString> getSetting(const QString& key) const;
  // The shared settings of those keys that have a row, read in one query.
  QHash<QString, QString> getSettings(const QStringList& keys) const;
  // Every stored setting.
  QHash<QString, QString> getAllSettings() const;
  // Inserts the row, or updates its value when the key exists.
  void saveSetting(const QString& key, const QString& value) const;

 private:
  template <typename Table>
  const Table& lazily(std::unique_ptr<Table>& slot) const;

  std::shared_ptr<SqlExecutor> executor_;
  mutable std::mutex mutex_;
#define ZV_SLOT_DECL(accessor, Table) mutable std::unique_ptr<Table> accessor##_;
  ZV_SCHEMA_TABLES(ZV_SLOT_DECL)
#undef ZV_SLOT_DECL
};

}  // namespace zivora
