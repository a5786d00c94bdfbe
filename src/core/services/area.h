// One work area of the program as its entry file (modules/<area>/<area>_module.cpp) declares it.
#pragma once

#include <functional>
#include <optional>

#include "core/services/shell_page.h"

class QWidget;

namespace zivora {

class ServiceContainer;

struct Area {
  // Its registrations in the service container. The start-up bindings run them in the order of
  // the area list, after the core services; each instance made at registration finds only what
  // is registered before it.
  std::function<void(ServiceContainer&)> bind = {};
  // The shell page the area shows, none for an area without one. While no area shows a page,
  // the shell shows that page's title.
  std::optional<ShellPage> page = {};
  // Makes the page with the services it finds in the container and hands them to the page's
  // constructor; called each time the shell makes the page anew.
  std::function<QWidget*(ServiceContainer&)> makePage = {};
};

}  // namespace zivora
