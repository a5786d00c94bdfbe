// The settings area: the settings and loyalty programme every screen reads, and the settings page.
#include "core/database/database_service.h"
#include "core/printing/receipt_printer.h"
#include "core/services/area.h"
#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "core/services/shop_features.h"
#include "core/services/sync_trigger.h"
#include "core/services/system_printers.h"
#include "core/sync/api_service.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/settings/controllers/employees_controller.h"
#include "modules/settings/controllers/loyalty_programme.h"
#include "modules/settings/controllers/roles_controller.h"
#include "modules/settings/controllers/settings_controller.h"
#include "modules/settings/controllers/shop_time_zone_controller.h"
#include "modules/settings/views/employees_tab.h"
#include "modules/settings/views/settings_page.h"

namespace zivora::app::area {

// Describes the area as data: `bind` registers the shared controllers, `page` gives its place in
// the shell, and `makePage` builds the widget from what the container holds. `bind` has to run
// before `makePage`, because the page looks up SettingsController, LoyaltyProgramme and
// ShopTimeZoneController there, and its users tab looks up the employees and roles controllers.
// The other services the page asks for, such as ShopFeatures and LocalStore, are not registered
// here and must already be in the container.
Area settings() {
  return {.bind =
              [](ServiceContainer& services) {
                // The container starts each once, as it makes it; the bindings run again at every entry to the
                // main shell. The template lists and the accounts are read by the settings page, at each visit.
                services.putPermanent<LoyaltyProgramme>(
                    [&] { return std::make_unique<LoyaltyProgramme>(services.find<DatabaseService>()); });
                services.putPermanent<SettingsController>([&] {
                  // The sync trigger is optional: without one the controller is given null and
                  // must work that way. The test sits inside the factory, so it sees the container
                  // as it is when the controller is made.
                  SyncTrigger* trigger =
                      services.isRegistered<SyncTrigger>() ? &services.find<SyncTrigger>() : nullptr;
                  return std::make_unique<SettingsController>(services.find<DatabaseService>(), trigger);
                });
                // Looked up outside the factories, so AuthController must be registered before
                // this area binds. The three controllers below share this one instance.
                AuthController& auth = services.find<AuthController>();
                services.putPermanent<EmployeesController>(
                    [&] { return std::make_unique<EmployeesController>(services.find<DatabaseService>(), auth); });
                services.putPermanent<RolesController>(
                    [&] { return std::make_unique<RolesController>(services.find<DatabaseService>(), auth); });
                services.putPermanent<ShopTimeZoneController>(
                    [&] { return std::make_unique<ShopTimeZoneController>(services.find<DatabaseService>(), auth); });
              },
          .page = ShellPage::Settings,
          .makePage = [](ServiceContainer& services) -> QWidget* {
            const AuthController& auth = services.find<AuthController>();
            // Rights are read once, as the page is made, and passed on as plain booleans; a later
            // change reaches only a page built after it.
            const bool canSettings = auth.can(QStringLiteral("settings"));
            // Designated initialisers must follow the declaration order of the members, so a new
            // dependency goes in at its declared place.
            return new SettingsPage({.settings = services.find<SettingsController>(),
                                     .loyalty = services.find<LoyaltyProgramme>(),
                                     .features = services.find<ShopFeatures>(),
                                     .api = services.find<ApiService>(),
                                     .database = services.find<DatabaseService>(),
                                     .printer = services.find<printing::ReceiptPrinter>(),
                                     .store = services.find<LocalStore>(),
                                     .cashRegister = services.find<CashRegisterService>(),
                                     .shopTimeZone = services.find<ShopTimeZoneController>(),
                                     .printers =
                                         [&services] {
                                           // A function instead of a list, so each call asks
                                           // again. Without a registered SystemPrinters it gives
                                           // an empty list and makes no lookup.
                                           return services.isRegistered<SystemPrinters>()
                                                      ? services.find<SystemPrinters>().printers()
                                                      : std::vector<SystemPrinter>();
                                         },
                                     .canUsers = auth.can(QStringLiteral("users")),
                                     .canSettings = canSettings,
                                     .usersTab = [&services, canSettings]() -> QWidget* {
                                       // The tab is built only when the page calls this, and its
                                       // constructor loads the accounts. `canSettings` becomes the
                                       // tab's `canPair`.
                                       return new EmployeesTab(services.find<EmployeesController>(),
                                                               services.find<RolesController>(), canSettings);
                                     }});
          }};
}

}  // namespace zivora::app::area
