#include "app/shell/shell_page_factory.h"

#include <stdexcept>
#include <string>

#include "app/shell/nav_item.h"
#include "app/shell/placeholder_page.h"

namespace zivora::app {

ShellPageFactory::ShellPageFactory(const std::vector<Area>& areas, ServiceContainer& services) {
  for (const Area& area : areas) {
    if (!area.page) continue;
    const bool added = makers_.emplace(*area.page, [&services, make = area.makePage] { return make(services); }).second;
    if (!added) throw std::logic_error("two areas show page " + std::to_string(stackIndex(*area.page)));
  }
}

QWidget* ShellPageFactory::create(ShellPage page) const {
  const auto maker = makers_.find(page);
  if (maker != makers_.end()) return maker->second();
  return new PlaceholderPage(NavItem::of(page).key);
}

}  // namespace zivora::app
