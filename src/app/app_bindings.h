// The start-up registrations of the service container, in dependency order.
#pragma once

#include <vector>

#include "app/areas.h"

namespace zivora {

class ServiceContainer;

namespace app {

// The core services first (data access, platform link, shop modules), then each area's
// registrations in the order of the area list. Each instance made at registration finds only what
// is registered before it. Running the bindings again makes nothing for the types still registered.
class AppBindings {
 public:
  static void install(ServiceContainer& services, const std::vector<Area>& areaList = areas());
};

}  // namespace app
}  // namespace zivora
