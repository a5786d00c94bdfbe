/*
 * A flat hash table probed slot by slot: add() and find() both hash the id and let indexOf() walk
 * to its slot or to a free one. A slot is free while its position is empty, so find() returns that
 * emptiness for an unknown id.
 */
#include "core/utils/id_positions.h"

#include <algorithm>
#include <bit>
#include <string_view>
#include <utility>

namespace zivora {

namespace {

std::size_t hashOf(QStringView id) {
  return std::hash<std::u16string_view>{}(std::u16string_view(id.utf16(), std::size_t(id.size())));
}

// At most half full, so that probes stay short.
std::size_t slotsFor(std::size_t ids) { return std::bit_ceil(std::max<std::size_t>(2 * ids, 8)); }

}  // namespace

IdPositions::IdPositions(std::size_t expected) : slots_(slotsFor(expected)) {}

// The slot count is a power of two, so the mask wraps the walk round the table. It ends only
// because add() keeps free slots.
std::size_t IdPositions::indexOf(QStringView id, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (!slot.position || (slot.hash == hash && slot.id == id)) return at;
  }
}

void IdPositions::grow() {
  // Stored hashes are reused: a fifth id in 8 slots moves the table to 16 without hashing the old
  // ids again.
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slotsFor(count_ + 1)));
  for (const Slot& slot : old) {
    if (slot.position) slots_[indexOf(slot.id, slot.hash)] = slot;
  }
}

void IdPositions::add(QStringView id, std::size_t position) {
  if (2 * (count_ + 1) > slots_.size()) grow();
  const std::size_t hash = hashOf(id);
  Slot& slot = slots_[indexOf(id, hash)];
  if (slot.position) return;
  slot = {hash, id, position};
  ++count_;
}

std::optional<std::size_t> IdPositions::find(QStringView id) const { return slots_[indexOf(id, hashOf(id))].position; }

}  // namespace zivora
