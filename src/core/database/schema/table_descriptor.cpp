/*
 * Holds the behaviour shared by every table: finding columns, checking a column map before a
 * write, building and caching statement text, and matching a table's columns to a result row. It
 * works by position, since the descriptors, the definition's columns and the computed index list
 * all run in the same order.
 */
#include "core/database/schema/table_descriptor.h"

#include <QHash>

namespace zivora {

TableDescriptor::TableDescriptor(const AppDatabase* database, const TableDefinition& definition, QString alias)
    : database_(database),
      definition_(&definition),
      entityName_(QString::fromLatin1(definition.sqlName)),
      alias_(std::move(alias)) {
  columns_.reserve(definition.columns.size());
  for (const ColumnDefinition& column : definition.columns) columns_.emplace_back(column, aliasedName());
}

// Returns nullptr for an unknown name; otherwise the pointer refers into columns_ and lives as
// long as the descriptor.
const ColumnDescriptor* TableDescriptor::columnBySqlName(QStringView sqlName) const {
  for (const auto& column : columns_) {
    if (QLatin1StringView(column.definition().sqlName) == sqlName) return &column;
  }
  return nullptr;
}

VerificationResult TableDescriptor::validateIntegrity(const ColumnMap& columns, bool isInserting) const {
  // The map holds its entries in column order, so one walk over both suffices.
  VerificationResult result;
  auto entry = columns.entries().begin();
  const auto end = columns.entries().end();
  for (const ColumnDefinition& column : definition_->columns) {
    while (entry != end && indexOf(*entry->column) < indexOf(column)) ++entry;
    // Columns match by address, so the entries must point into this table's own definition. For
    // AppRoles on insert, a map with only id matches at the first column, then runs out, and each
    // later column is tested for being required.
    if (entry != end && entry->column == &column) {
      if (entry->value.isNull() && !column.nullable) {
        result.push_back({QString::fromLatin1(column.fieldName), kNotNullableMessage});
      }
    } else if (isInserting && column.requiredAtInsert()) {
      result.push_back({QString::fromLatin1(column.fieldName), kRequiredMessage});
    }
  }
  return result;
}

// The lock is held while build() runs, so build must not call cachedStatement() on the same
// descriptor. The first text stored for a key is the one reused, so the key must capture
// everything that changes the text.
QString TableDescriptor::cachedStatement(quint64 key, const std::function<QString()>& build) const {
  std::lock_guard lock(statementsMutex_);
  auto found = statements_.constFind(key);
  if (found != statements_.constEnd()) return *found;
  return *statements_.insert(key, build());
}

QString TableDescriptor::createTableSql(SqlDialect dialect) const {
  QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoteIdentifier(entityName_) + QStringLiteral(" (");
  for (const auto& column : columns_) sql += column.definitionSql(dialect) + QStringLiteral(", ");
  sql += QStringLiteral("PRIMARY KEY (") + quoteIdentifier(keyColumn().sqlName()) + QStringLiteral("))");
  return sql;
}

bool TableDescriptor::operator==(const TableDescriptor& other) const {
  return definition_ == other.definition_ && aliasedName() == other.aliasedName();
}

// Equal descriptors share a definition, hence an entity name, so they hash alike.
size_t TableDescriptor::hash() const { return qHashMulti(0, aliasedName(), entityName_); }

const std::vector<int>& TableDescriptor::columnIndexes(const ResultRow& row, const QString& tablePrefix) const {
  return row.cachedLayout(definition_, tablePrefix, [&] {
    std::vector<int> indexes;
    indexes.reserve(columns_.size());
    int position = 0;
    for (const ColumnDefinition& column : definition_->columns) {
      const QString name = QString::fromLatin1(column.sqlName);
      const QString key = tablePrefix.isEmpty() ? name : tablePrefix + QLatin1Char('.') + name;
      // "SELECT *" lists the columns in table order: try the expected place before searching.
      const bool inPlace = position < row.columnCount() && row.columnName(position) == key;
      // With the prefix "r", the column "name" is looked up as "r.name". The index is stored at
      // the column's table position, which is how readField() finds it.
      indexes.push_back(inPlace ? position : row.indexOf(key));
      ++position;
    }
    return indexes;
  });
}

}  // namespace zivora
