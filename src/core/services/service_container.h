// The program's service container: single instances found by type, made at registration or on first use.
#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace zivora {

// A type registered once keeps its instance (or factory) until it is released: a second
// registration of the same type makes nothing, so a service never runs its start-up twice.
// An instance that is not permanent belongs to the route entered last when it was made and is
// closed and unregistered when that route is removed; one made before any route stays.
// A type may declare `void onStart()` (run once the instance is registered, or made on first use)
// and `void onClose()` (run when the container releases it). Used from the UI thread only.
class ServiceContainer {
 public:
  template <typename T>
  using Factory = std::function<std::unique_ptr<T>()>;

  // The running program's container.
  static ServiceContainer& instance();

  ServiceContainer() = default;
  ~ServiceContainer();
  ServiceContainer(const ServiceContainer&) = delete;
  ServiceContainer& operator=(const ServiceContainer&) = delete;

  // Made now, never released.
  template <typename T>
  T& putPermanent(Factory<T> make) {
    return putNow<T>(std::move(make), true);
  }
  // Made now, released with its route.
  template <typename T>
  T& put(Factory<T> make) {
    return putNow<T>(std::move(make), false);
  }
  // Made by the first find, released with the route entered last at that moment.
  template <typename T>
  void lazyPut(Factory<T> make) {
    if (isRegistered<T>()) return;
    Entry entry;
    entry.factory = [make = std::move(make)]() -> Made { return made<T>(make()); };
    add(typeid(T), std::move(entry));
  }

  template <typename T>
  bool isRegistered() const {
    return entries_.contains(typeid(T));
  }

  // Throws std::logic_error when the type is not registered.
  template <typename T>
  T& find() {
    return *static_cast<T*>(instanceOf(typeid(T)));
  }

  void enterRoute(quint64 route);
  void removeRoute(quint64 route);

  // Closes and drops every instance and factory, the newest registration first.
  void clear();

 private:
  struct Made {
    std::shared_ptr<void> instance;
    std::function<void()> start;
    std::function<void()> close;
  };
  struct Entry {
    Made made;
    std::function<Made()> factory;
    bool permanent = false;
    std::optional<quint64> route;
  };

  template <typename T>
  static Made made(std::unique_ptr<T> object) {
    if (!object) throw std::logic_error(std::string("factory made no instance of ") + typeid(T).name());
    T* raw = object.get();
    Made result;
    result.instance = std::shared_ptr<T>(std::move(object));
    if constexpr (requires { raw->onStart(); }) result.start = [raw] { raw->onStart(); };
    if constexpr (requires { raw->onClose(); }) result.close = [raw] { raw->onClose(); };
    return result;
  }

  template <typename T>
  T& putNow(Factory<T> make, bool permanent) {
    if (!isRegistered<T>()) {
      Entry entry;
      entry.made = made<T>(make());
      entry.permanent = permanent;
      if (!permanent) entry.route = currentRoute_;
      add(typeid(T), std::move(entry));
      start(typeid(T));
    }
    return find<T>();
  }

  void add(std::type_index type, Entry entry);
  void start(std::type_index type);
  void* instanceOf(std::type_index type);
  void release(std::type_index type);

  std::unordered_map<std::type_index, Entry> entries_;
  std::vector<std::type_index> order_;
  std::optional<quint64> currentRoute_;
};

}  // namespace zivora
