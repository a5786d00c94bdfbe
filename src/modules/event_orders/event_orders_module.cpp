// The event orders area: its page, made anew at each visit with a controller of its own that starts on the open orders.
#include "core/database/database_service.h"
#include "core/services/area.h"
#include "core/services/service_container.h"
#include "core/services/url_launcher.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/event_orders/controllers/event_orders_controller.h"
#include "modules/event_orders/views/event_orders_page.h"
#include "widgets/register_opening.h"

namespace zivora::app::area {

// Builds the page from the services: the controller comes first because the page takes it by
// reference, then it becomes the page's child, so Qt deletes it with the page. The link opener is
// optional, and without one a click on a link does nothing. The user's name and the right to
// delete payments are read once, while the page is made, so a page already open keeps the values
// it was given.
Area eventOrders() {
  return {.page = ShellPage::EventOrders, .makePage = [](ServiceContainer& services) -> QWidget* {
            const AuthController& auth = services.find<AuthController>();
            UrlLauncher* launcher = services.isRegistered<UrlLauncher>() ? &services.find<UrlLauncher>() : nullptr;
            auto* controller = new EventOrdersController(services.find<DatabaseService>());
            auto* page = new EventOrdersPage(
                *controller,
                {.database = services.find<DatabaseService>(),
                 .userName = auth.isLoggedIn() ? std::optional(auth.currentUserName()) : std::nullopt,
                 .mayDeletePayments = auth.can(QStringLiteral("debts.manage")),
                 .openLink =
                     [launcher](const QUrl& link) {
                       if (launcher) launcher->open(link);
                     },
                 .askOpening = RegisterOpening::afterRefusal(services)});
            controller->setParent(page);
            return page;
          }};
}

}  // namespace zivora::app::area
