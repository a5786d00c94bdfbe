#include "core/database/schema/column_map.h"

#include <cstring>

namespace zivora {

const ColumnMap::Entry* ColumnMap::find(const char* sqlName) const {
  for (const auto& entry : entries_) {
    if (std::strcmp(entry.column->sqlName, sqlName) == 0) return &entry;
  }
  return nullptr;
}

bool ColumnMap::operator==(const ColumnMap& other) const {
  if (entries_.size() != other.entries_.size()) return false;
  for (const auto& entry : entries_) {
    const Entry* match = other.find(entry.column->sqlName);
    if (!match || !(match->value == entry.value)) return false;
  }
  return true;
}

size_t ColumnMap::hash() const {
  // Order-independent, so that equal maps hash alike whatever order they were built in.
  size_t result = entries_.size();
  for (const auto& entry : entries_) result += qHash(QLatin1StringView(entry.column->sqlName)) ^ entry.value.hash();
  return result;
}

}  // namespace zivora
