/*
 * Finds result columns by name and keeps the layouts that readers derive from them.
 */
#include "core/database/result_row.h"

namespace zivora {

int ResultRow::indexOf(QStringView name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    // Of duplicate names, the first column wins.
    if (names_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

const std::vector<int>& ResultRow::cachedLayout(const void* reader, const QString& prefix,
                                                const std::function<std::vector<int>()>& build) const {
  for (const auto& layout : layouts_) {
    if (layout.reader == reader && layout.prefix == prefix) return layout.indexes;
  }
  // The reference returned holds only until another layout is added or the names change.
  layouts_.push_back({reader, prefix, build()});
  return layouts_.back().indexes;
}

void ResultRow::setColumnNames(std::vector<QString> names) {
  names_ = std::move(names);
  // Indexes worked out for the old names could point at other columns.
  layouts_.clear();
}

}  // namespace zivora
