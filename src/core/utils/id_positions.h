// The position of each row of a list, found by the row's id: what joins child rows to their list in memory.
#pragma once

#include <QStringView>
#include <cstddef>
#include <optional>
#include <vector>

namespace zivora {

// Keeps views of the ids, not copies: the ids' strings must stay alive and unchanged while this is used.
// One flat table probed in place, each id's hash beside it: a lookup reads one slot or a few
// neighbours and compares the characters of one id at most. A second position for an id is ignored.
class IdPositions {
 public:
  explicit IdPositions(std::size_t expected);

  void add(QStringView id, std::size_t position);
  std::optional<std::size_t> find(QStringView id) const;

 private:
  struct Slot {
    std::size_t hash = 0;
    QStringView id;
    std::optional<std::size_t> position;
  };

  // The index of the slot holding `id`, or of the free slot where it would go.
  std::size_t indexOf(QStringView id, std::size_t hash) const;
  void grow();

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace zivora
