// A bounded map that forgets its least recently used entry first.
#pragma once

#include <QHash>
#include <cstddef>
#include <list>
#include <optional>
#include <utility>

namespace zivora {

// The executors keep their prepared statements in one, so that a session that meets many
// statement texts holds only the ones it uses. The owner frees what an entry holds: `insert`
// hands back the entry it pushed out. Handles stay valid until their entry leaves the cache.
template <typename Key, typename Value>
class LruCache {
 public:
  using Entry = std::pair<Key, Value>;
  using Handle = typename std::list<Entry>::iterator;

  explicit LruCache(std::size_t capacity) : capacity_(capacity) {}

  std::size_t size() const { return entries_.size(); }

  // The entry of that key, made the most recently used; none when absent.
  std::optional<Handle> find(const Key& key) {
    const auto found = index_.constFind(key);
    if (found == index_.constEnd()) return std::nullopt;
    touch(*found);
    return *found;
  }

  // Makes the entry the most recently used.
  void touch(Handle entry) { entries_.splice(entries_.begin(), entries_, entry); }

  // Adds the entry as the most recently used (the key must be absent) and gives back the least
  // recently used one when the cache was full.
  std::optional<Entry> insert(Key key, Value value) {
    std::optional<Entry> evicted;
    if (entries_.size() >= capacity_ && !entries_.empty()) {
      evicted = std::move(entries_.back());
      index_.remove(evicted->first);
      entries_.pop_back();
    }
    entries_.emplace_front(std::move(key), std::move(value));
    index_.insert(entries_.front().first, entries_.begin());
    return evicted;
  }

  // Removes the entry of that key and gives it back; none when absent.
  std::optional<Entry> take(const Key& key) {
    const auto found = index_.constFind(key);
    if (found == index_.constEnd()) return std::nullopt;
    Handle entry = *found;
    index_.erase(found);
    std::optional<Entry> taken(std::move(*entry));
    entries_.erase(entry);
    return taken;
  }

  // Every entry, most recently used first.
  const std::list<Entry>& entries() const { return entries_; }

  void clear() {
    index_.clear();
    entries_.clear();
  }

 private:
  std::size_t capacity_;
  std::list<Entry> entries_;
  QHash<Key, Handle> index_;
};

}  // namespace zivora
