// The stack of named routes that shows one page at a time and ties page controllers to their route.
#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <functional>
#include <vector>

namespace zivora {

class ServiceContainer;

namespace app {

class Navigator : public QStackedWidget {
  Q_OBJECT

 public:
  struct Route {
    QString name;
    std::function<QWidget*()> page;
    // Registrations run each time the route is entered, before its page is built.
    std::function<void()> bindings;
  };

  Navigator(std::vector<Route> routes, ServiceContainer& services, QWidget* parent = nullptr);

  // Enters the route, then removes every route below it with its page and the services made
  // while it was the current route. Throws std::invalid_argument for an unknown name.
  void replaceAll(const QString& name);
  // Enters the route over the current one, whose page waits below with its state.
  void push(const QString& name);
  // Removes the route on top, with its page and the services made while it was the current
  // route, and shows the route below again. Does nothing when no route lies below.
  void pop();
  bool canPop() const { return stack_.size() > 1; }

  QString currentRoute() const;

 private:
  struct Entry {
    quint64 id;
    QString name;
    QPointer<QWidget> page;
  };

  // Builds the route's page; throws std::invalid_argument for an unknown name.
  Entry enter(const QString& name);
  void remove(const Entry& entry);

  std::vector<Route> routes_;
  ServiceContainer& services_;
  std::vector<Entry> stack_;
  quint64 lastId_ = 0;
};

}  // namespace app
}  // namespace zivora
