#include "core/utils/id_positions.h"

#include <string_view>

namespace zivora {

IdPositions::IdPositions(std::size_t expected) { positions_.reserve(expected); }

std::size_t IdPositions::Hash::operator()(QStringView id) const {
  return std::hash<std::u16string_view>{}(std::u16string_view(id.utf16(), std::size_t(id.size())));
}

void IdPositions::add(QStringView id, std::size_t position) { positions_.emplace(id, position); }

std::optional<std::size_t> IdPositions::find(QStringView id) const {
  const auto found = positions_.find(id);
  if (found == positions_.end()) return std::nullopt;
  return found->second;
}

}  // namespace zivora
