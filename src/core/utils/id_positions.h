// The position of each row of a list, found by the row's id: what joins child rows to their list in memory.
#pragma once

#include <QStringView>
#include <cstddef>
#include <optional>
#include <unordered_map>

namespace zivora {

// Keeps views of the ids, not copies: the ids' strings must stay alive and unchanged while this is used.
// Each id's hash is kept beside it, so a lookup compares the characters of one id at most.
class IdPositions {
 public:
  explicit IdPositions(std::size_t expected);

  void add(QStringView id, std::size_t position);
  std::optional<std::size_t> find(QStringView id) const;

 private:
  struct Hash {
    // Not noexcept, so that the map keeps each hash beside its id.
    std::size_t operator()(QStringView id) const;
  };

  std::unordered_map<QStringView, std::size_t, Hash> positions_;
};

}  // namespace zivora
