// The start-up registrations of the service container, in dependency order.
#pragma once

namespace zivora {

class ServiceContainer;

namespace app {

// Each instance made at registration finds only what is registered before it. Running the
// bindings again makes nothing for the types still registered.
class AppBindings {
 public:
  static void install(ServiceContainer& services);
};

}  // namespace app
}  // namespace zivora
