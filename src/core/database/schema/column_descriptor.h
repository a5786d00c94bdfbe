#pragma once

#include <QString>

#include "core/database/schema/column_definition.h"

namespace zivora {

// A column as a table descriptor (or its alias) exposes it: the definition plus the owning
// table's aliased name.
class ColumnDescriptor {
 public:
  ColumnDescriptor(const ColumnDefinition& definition, QString owningTable)
      : definition_(&definition), owningTable_(std::move(owningTable)) {}

  QString sqlName() const { return QString::fromLatin1(definition_->sqlName); }
  QString fieldName() const { return QString::fromLatin1(definition_->fieldName); }
  const QString& owningTable() const { return owningTable_; }
  ColumnKind kind() const { return definition_->kind; }
  bool isNullable() const { return definition_->nullable; }
  const ConstantDefault& constantDefault() const { return definition_->constantDefault; }
  const ColumnDefinition& definition() const { return *definition_; }

  // The engine's check for a BOOL column (SQLite only), else empty.
  QString checkConstraint(SqlDialect dialect) const;
  // The column's definition in CREATE TABLE and ADD COLUMN: name, type, NULL/NOT NULL, default, check.
  QString definitionSql(SqlDialect dialect) const;

  bool operator==(const ColumnDescriptor& other) const;
  size_t hash() const;

 private:
  const ColumnDefinition* definition_;
  QString owningTable_;
};

// The SQL type of a kind on an engine.
QString sqlType(ColumnKind kind, SqlDialect dialect);
// A constant default as an SQL literal on an engine ('[]', 0, 0.0, 1/true …).
QString defaultLiteral(const ConstantDefault& value, SqlDialect dialect);
// An identifier in double quotes, inner quotes doubled.
QString quoteIdentifier(QStringView name);

}  // namespace zivora
