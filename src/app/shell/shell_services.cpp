/*
 * Collects what the main shell needs from the service container into one struct. The session is
 * the only part newly made and owned by the result; the other members are plain pointers to
 * services that the struct does not own.
 */
#include "app/shell/shell_services.h"

#include "app/shell/signed_in_session.h"
#include "core/database/database_service.h"
#include "core/services/cash_session_refresh.h"
#include "core/services/rental_alerts.h"
#include "core/services/service_container.h"
#include "core/services/shell_hooks.h"
#include "core/services/shop_features.h"
#include "core/services/sync_trigger.h"
#include "core/services/update_check.h"
#include "core/services/window_manager.h"
#include "modules/auth/controllers/auth_controller.h"

namespace zivora::app {

namespace {

// Checks the registration before calling find, so an absent service becomes a null pointer that
// the shell can test.
template <typename T>
T* registeredOrNull(ServiceContainer& services) {
  return services.isRegistered<T>() ? &services.find<T>() : nullptr;
}

}  // namespace

ShellServices ShellServices::fromContainer(ServiceContainer& services) {
  ShellServices shell;
  // The session keeps references to both services, so they must outlive the last copy of this
  // shared pointer.
  shell.session = std::make_shared<SignedInSession>(services.find<AuthController>(), services.find<ShopFeatures>());
  shell.database = &services.find<DatabaseService>();
  shell.hooks = &services.putPermanent<ShellHooks>([] { return std::make_unique<ShellHooks>(); });
  shell.rentalAlerts = registeredOrNull<RentalAlerts>(services);
  shell.cashSession = registeredOrNull<CashSessionRefresh>(services);
  shell.updateCheck = registeredOrNull<UpdateCheck>(services);
  shell.windowManager = registeredOrNull<WindowManager>(services);
  shell.sync = registeredOrNull<SyncTrigger>(services);
  return shell;
}

}  // namespace zivora::app
