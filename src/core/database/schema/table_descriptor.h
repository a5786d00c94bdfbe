#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/database/result_row.h"
#include "core/database/schema/column_descriptor.h"
#include "core/database/schema/column_map.h"
#include "core/database/schema/verification_result.h"

namespace zivora {

class AppDatabase;

// What every table descriptor offers, whatever its table: names, columns in order, the key,
// integrity validation and the statements that create the table.
class TableDescriptor {
 public:
  TableDescriptor(const AppDatabase* database, const TableDefinition& definition, QString alias);
  virtual ~TableDescriptor() = default;
  TableDescriptor(const TableDescriptor&) = delete;
  TableDescriptor& operator=(const TableDescriptor&) = delete;

  const AppDatabase* database() const { return database_; }
  const TableDefinition& definition() const { return *definition_; }
  const QString& entityName() const { return entityName_; }
  const QString& aliasedName() const { return alias_.isEmpty() ? entityName_ : alias_; }
  const std::vector<ColumnDescriptor>& columns() const { return columns_; }
  const ColumnDescriptor& column(int index) const { return columns_[index]; }
  const ColumnDescriptor* columnBySqlName(QStringView sqlName) const;
  // The one key column of every table ("key" in settings, "id" elsewhere).
  std::vector<const ColumnDescriptor*> primaryKey() const { return {&columns_.front()}; }
  const ColumnDescriptor& keyColumn() const { return columns_.front(); }

  VerificationResult validateIntegrity(const ColumnMap& columns, bool isInserting = false) const;

  // CREATE TABLE IF NOT EXISTS with every column in order and the key constraint.
  QString createTableSql(SqlDialect dialect) const;

  bool operator==(const TableDescriptor& other) const;
  size_t hash() const;

  // Position of a column of this table's definition (the entries of a column map point into it).
  int indexOf(const ColumnDefinition& column) const {
    return static_cast<int>(&column - definition_->columns.data());
  }
  // A statement text built once per key (the kind of statement and the set of columns it
  // writes) and reused: writes run many times with the same shape.
  QString cachedStatement(quint64 key, const std::function<QString()>& build) const;

 protected:
  // Indexes of this table's columns in a result row, worked out once per result.
  const std::vector<int>& columnIndexes(const ResultRow& row, const QString& tablePrefix) const;

 private:
  const AppDatabase* database_;
  const TableDefinition* definition_;
  QString entityName_;
  QString alias_;
  std::vector<ColumnDescriptor> columns_;
  mutable std::mutex statementsMutex_;
  mutable QHash<quint64, QString> statements_;
};

// A table descriptor that reads rows into its row record and validates its partial-row record.
template <typename Row, typename Companion>
class TypedTable : public TableDescriptor {
 public:
  using RowType = Row;
  using CompanionType = Companion;

  explicit TypedTable(const AppDatabase* database, QString alias = {})
      : TableDescriptor(database, Row::definition(), std::move(alias)) {}

  // Reads a result row into the row record; the prefix ("alias.") serves joined selects.
  Row map(const ResultRow& row, const QString& tablePrefix = {}) const {
    return Row::read(row, columnIndexes(row, tablePrefix));
  }
  VerificationResult validateIntegrity(const Companion& companion, bool isInserting = false) const {
    return TableDescriptor::validateIntegrity(companion.columnMap(), isInserting);
  }
  using TableDescriptor::validateIntegrity;
};

}  // namespace zivora
