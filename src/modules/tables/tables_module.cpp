// The restaurant floor area: the floor's storage, which the till takes for its restaurant mode, and the tables page.
#include "core/database/database_service.h"
#include "core/printing/receipt_printer.h"
#include "core/services/area.h"
#include "core/services/service_container.h"
#include "core/services/shell_hooks.h"
#include "core/services/system_printers.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/tables/controllers/tables_controller.h"
#include "modules/tables/controllers/till_hand_over.h"
#include "modules/tables/repositories/restaurant_repository.h"
#include "modules/tables/views/tables_page.h"
#include "widgets/snackbars.h"

namespace zivora::app::area {

namespace {

// Reads the name at call time, so a repository built before a sign-in still reports whoever is
// signed in when it asks. The lambda keeps a reference, so the AuthController must outlive the
// repositories using it. Without a registered one the result is an empty std::function, which must
// be tested before it is called.
RestaurantRepository::CurrentUser signedInUser(ServiceContainer& services) {
  if (!services.isRegistered<AuthController>()) return {};
  const AuthController& auth = services.find<AuthController>();
  return [&auth]() -> std::optional<QString> { return auth.currentUserName(); };
}

}  // namespace

// Supplies two separate repositories over the same database and receipt printer services: bind
// registers one under the RestaurantFloor interface, makePage builds another as the concrete class
// for the page's controller. What one writes reaches the other through the database.
Area tables() {
  return {.bind = [](ServiceContainer& services) {
    services.putPermanent<RestaurantFloor>([&] {
      return std::make_unique<RestaurantRepository>(services.find<DatabaseService>(),
                                                    services.find<printing::ReceiptPrinter>(), signedInUser(services));
    });
  },
          .page = ShellPage::Tables,
          .makePage = [](ServiceContainer& services) -> QWidget* {
            auto repository = std::make_shared<RestaurantRepository>(
                services.find<DatabaseService>(), services.find<printing::ReceiptPrinter>(), signedInUser(services));
            // Null when no SystemPrinters is registered; the list of installed printers is then
            // empty, and a station editor offers just the printer already stored.
            SystemPrinters* system = services.isRegistered<SystemPrinters>() ? &services.find<SystemPrinters>() : nullptr;
            auto* controller = new TablesController(repository, [system] {
              return system ? system->names() : QStringList();
            });
            auto* handOver = new TillHandOver(services.find<PosController>(), services.find<ShellHooks>());
            QObject::connect(handOver, &TillHandOver::failed, handOver,
                             [](const QString& title, const QString& message) { showError(title, message); });
            auto* page = new TablesPage(
                *controller,
                [handOver](const std::optional<TabView>& tab, const std::optional<DiningTable>& table) {
                  handOver->openAtTill(tab, table);
                },
                [] { return QDateTime::currentDateTime(); });
            // The page takes the controller by reference, so both helpers exist before it and are
            // adopted afterwards. As its children they are deleted after the page's own members,
            // which still read the controller.
            controller->setParent(page);
            handOver->setParent(page);
            return page;
          }};
}

}  // namespace zivora::app::area
