#pragma once

#include <QString>
#include <vector>

#include "core/database/schema/column_definition.h"
#include "core/database/sql_value.h"

namespace zivora {

// The set columns of a partial-row record, in column order, each with its typed value.
class ColumnMap {
 public:
  struct Entry {
    const ColumnDefinition* column;
    SqlValue value;
    QString name() const { return QString::fromLatin1(column->sqlName); }
  };

  void add(const ColumnDefinition& column, SqlValue value) { entries_.push_back({&column, std::move(value)}); }
  const std::vector<Entry>& entries() const { return entries_; }
  bool isEmpty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  const Entry* find(const char* sqlName) const;
  bool contains(const char* sqlName) const { return find(sqlName) != nullptr; }

  // Same column names with equal values, whatever the order.
  bool operator==(const ColumnMap& other) const;
  size_t hash() const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace zivora
