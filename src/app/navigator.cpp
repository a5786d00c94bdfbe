/*
 * Keeps a stack of entered routes in step with the pages of a QStackedWidget and the route ids
 * given to the service container. Both replaceAll and pop make the target route and its page
 * current before they remove what it replaces.
 */
#include "app/navigator.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/services/service_container.h"

namespace zivora::app {

Navigator::Navigator(std::vector<Route> routes, ServiceContainer& services, QWidget* parent)
    : QStackedWidget(parent), routes_(std::move(routes)), services_(services) {}

Navigator::Entry Navigator::enter(const QString& name) {
  const auto route =
      std::find_if(routes_.begin(), routes_.end(), [&](const Route& known) { return known.name == name; });
  if (route == routes_.end()) throw std::invalid_argument("unknown route: " + name.toStdString());

  // A new id for each entry, not each name, keeps the same route entered twice apart. The
  // container learns it before the bindings and the page run, so that what they make belongs to
  // this entry.
  const quint64 id = ++lastId_;
  services_.enterRoute(id);
  if (route->bindings) route->bindings();
  QWidget* page = route->page();
  addWidget(page);
  return {id, name, page};
}

void Navigator::remove(const Entry& entry) {
  if (entry.page) {
    removeWidget(entry.page);
    // Later, so that a page that asked for this navigation returns to a live object.
    entry.page->deleteLater();
  }
  services_.removeRoute(entry.id);
}

void Navigator::replaceAll(const QString& name) {
  // enter runs before the exchange, so an unknown name throws with the old stack untouched.
  const std::vector<Entry> removed = std::exchange(stack_, {enter(name)});
  setCurrentWidget(stack_.back().page);
  for (auto entry = removed.rbegin(); entry != removed.rend(); ++entry) remove(*entry);
}

void Navigator::push(const QString& name) {
  stack_.push_back(enter(name));
  setCurrentWidget(stack_.back().page);
}

void Navigator::pop() {
  if (!canPop()) return;
  const Entry top = stack_.back();
  stack_.pop_back();
  const Entry& below = stack_.back();
  services_.enterRoute(below.id);
  if (below.page) setCurrentWidget(below.page);
  remove(top);
}

QString Navigator::currentRoute() const { return stack_.empty() ? QString() : stack_.back().name; }

}  // namespace zivora::app
