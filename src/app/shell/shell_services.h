// The services the main shell works with: the session, the database, its hooks and the duties of later services.
#pragma once

#include <memory>

namespace zivora {

class CashSessionRefresh;
class DatabaseService;
class RentalAlerts;
class ServiceContainer;
class ShellHooks;
class SyncTrigger;
class UpdateCheck;
class WindowManager;

namespace app {

class ShellSession;

// The optional services are null while the program has none registered: the shell then does
// without that duty.
struct ShellServices {
  std::shared_ptr<ShellSession> session;
  DatabaseService* database = nullptr;
  ShellHooks* hooks = nullptr;
  RentalAlerts* rentalAlerts = nullptr;
  CashSessionRefresh* cashSession = nullptr;
  UpdateCheck* updateCheck = nullptr;
  WindowManager* windowManager = nullptr;
  SyncTrigger* sync = nullptr;

  // The signed-in session over the sign-in state and the shop modules, and what the container
  // holds of the rest. Registers the shell's hooks when no shell has yet.
  static ShellServices fromContainer(ServiceContainer& services);
};

}  // namespace app
}  // namespace zivora
