/*
 * Keeps single instances by type and releases them in reverse order of registration. entries_
 * holds the registrations and order_ their sequence; add() and release() change both together. An
 * instance made by instanceOf() is stored before its start-up runs, so that start-up can already
 * look it up.
 */
#include "core/services/service_container.h"

#include <algorithm>

namespace zivora {

ServiceContainer& ServiceContainer::instance() {
  static ServiceContainer container;
  return container;
}

ServiceContainer::~ServiceContainer() { clear(); }

void ServiceContainer::add(std::type_index type, Entry entry) {
  entries_.emplace(type, std::move(entry));
  order_.push_back(type);
}

void ServiceContainer::start(std::type_index type) {
  // Copied first: a start-up may register other types, which moves the entries.
  const std::function<void()> startUp = entries_.at(type).made.start;
  if (startUp) startUp();
}

void* ServiceContainer::instanceOf(std::type_index type) {
  const auto found = entries_.find(type);
  if (found == entries_.end()) throw std::logic_error(std::string("not registered: ") + type.name());
  if (found->second.made.instance) return found->second.made.instance.get();
  // The factory may register types and so invalidate `found`; hence the copy and the second lookup
  // below.
  const std::function<Made()> make = found->second.factory;
  Made made = make();
  Entry& entry = entries_.at(type);
  entry.made = std::move(made);
  entry.route = currentRoute_;
  void* object = entry.made.instance.get();
  start(type);
  return object;
}

void ServiceContainer::enterRoute(quint64 route) { currentRoute_ = route; }

void ServiceContainer::removeRoute(quint64 route) {
  // Collected first because release() changes order_; a lazy type not yet made stays registered.
  std::vector<std::type_index> tied;
  for (const std::type_index& type : order_) {
    const Entry& entry = entries_.at(type);
    if (!entry.permanent && entry.made.instance && entry.route == route) tied.push_back(type);
  }
  std::for_each(tied.rbegin(), tied.rend(), [this](std::type_index type) { release(type); });
  if (currentRoute_ == route) currentRoute_.reset();
}

void ServiceContainer::release(std::type_index type) {
  const auto found = entries_.find(type);
  if (found == entries_.end()) return;
  // Unregistered before close runs, so a lookup from close no longer finds it, while this local
  // entry keeps the instance alive.
  Entry entry = std::move(found->second);
  entries_.erase(found);
  order_.erase(std::find(order_.begin(), order_.end(), type));
  if (entry.made.close) entry.made.close();
}

void ServiceContainer::clear() {
  while (!order_.empty()) release(order_.back());
  currentRoute_.reset();
}

}  // namespace zivora
