// The customers and customer debts areas: each page made with its own controller, which it owns.
#include "core/database/database_service.h"
#include "core/services/area.h"
#include "core/services/debt_refresh_service.h"
#include "core/services/service_container.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/customers/controllers/customer_debts_controller.h"
#include "modules/customers/controllers/customers_controller.h"
#include "modules/customers/views/customer_debts_page.h"
#include "modules/customers/views/customers_page.h"
#include "widgets/register_opening.h"

namespace zivora::app::area {

// The services are looked up when makePage runs, not when the area is described.
Area customers() {
  return {.page = ShellPage::Customers, .makePage = [](ServiceContainer& services) -> QWidget* {
            auto* controller =
                new CustomersController(services.find<DatabaseService>(), [] { return QDateTime::currentDateTime(); });
            // The page takes the controller by reference, so the controller is made first, without
            // a parent.
            auto* page = new CustomersPage(*controller, services.find<DebtRefreshService>());
            // Qt deletes children in the parent's QObject destructor, so the controller outlives
            // the page's own members.
            controller->setParent(page);
            return page;
          }};
}

// Made in the same order as customers(). The controller gets the user as a function that asks
// AuthController at each call, so a change of user shows without a new page; AuthController must
// outlive the controller.
Area customerDebts() {
  return {.page = ShellPage::CustomerDebts, .makePage = [](ServiceContainer& services) -> QWidget* {
            auto* controller = new CustomerDebtsController(
                services.find<DatabaseService>(), services.find<DebtRefreshService>(),
                DebtUser::signedIn(services.find<AuthController>()),
                [] { return QDateTime::currentDateTime(); });
            auto* page = new CustomerDebtsPage(*controller, RegisterOpening::afterRefusal(services));
            controller->setParent(page);
            return page;
          }};
}

}  // namespace zivora::app::area
