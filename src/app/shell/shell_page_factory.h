// Makes the shell's pages: an area's own page where the area shows one, the page's title elsewhere.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "core/services/area.h"

class QWidget;

namespace zivora {

class ServiceContainer;

namespace app {

class ShellPageFactory {
 public:
  // Title pages only.
  ShellPageFactory() = default;
  // The pages of `areas`, made with the services of the container, which must outlive the
  // factory. Throws std::logic_error when two areas show the same page.
  ShellPageFactory(const std::vector<Area>& areas, ServiceContainer& services);

  QWidget* create(ShellPage page) const;

 private:
  std::map<ShellPage, std::function<QWidget*()>> makers_;
};

}  // namespace app
}  // namespace zivora
