// The suppliers and supplier debts areas: each page made with its own controller, which it owns.
#include "core/database/database_service.h"
#include "core/services/area.h"
#include "core/services/debt_refresh_service.h"
#include "core/services/service_container.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/suppliers/controllers/supplier_debts_controller.h"
#include "modules/suppliers/controllers/suppliers_controller.h"
#include "modules/suppliers/views/supplier_debts_page.h"
#include "modules/suppliers/views/suppliers_page.h"
#include "widgets/register_opening.h"

namespace zivora::app::area {

// The controller is made before the page, which takes it by reference, and so starts without a
// parent. The services are looked up when makePage runs, not when the Area is built.
Area suppliers() {
  return {.page = ShellPage::Suppliers, .makePage = [](ServiceContainer& services) -> QWidget* {
            auto* controller =
                new SuppliersController(services.find<DatabaseService>(), [] { return QDateTime::currentDateTime(); });
            auto* page = new SuppliersPage(*controller);
            // Qt deletes the controller as a child of the page, in the QWidget destructor. That
            // runs after the page's own destructor and members, so the reference the page holds
            // stays valid to its end.
            controller->setParent(page);
            return page;
          }};
}

Area supplierDebts() {
  return {.page = ShellPage::SupplierDebts, .makePage = [](ServiceContainer& services) -> QWidget* {
            auto* controller = new SupplierDebtsController(
                services.find<DatabaseService>(), services.find<DebtRefreshService>(),
                DebtUser::signedIn(services.find<AuthController>()),
                [] { return QDateTime::currentDateTime(); });
            // The second argument becomes the page's askOpening, which it passes on to each
            // payment dialog.
            auto* page = new SupplierDebtsPage(*controller, RegisterOpening::afterRefusal(services));
            // As for the suppliers page, the parent is set once the page exists and ties the
            // controller's life to it.
            controller->setParent(page);
            return page;
          }};
}

}  // namespace zivora::app::area
