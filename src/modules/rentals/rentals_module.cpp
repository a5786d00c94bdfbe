// The rentals area: the alert service that watches the rentals from the start (the shell's badge and the ringing alert),
// and the page, made anew at each visit with a controller of its own that starts on the open rentals.
#include "core/database/database_service.h"
#include "core/services/alert_sound.h"
#include "core/services/area.h"
#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "core/services/url_launcher.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/rentals/controllers/rental_alert_service.h"
#include "modules/rentals/controllers/rentals_controller.h"
#include "modules/rentals/views/rental_alert_dialog.h"
#include "modules/rentals/views/rentals_page.h"
#include "widgets/register_opening.h"

namespace zivora::app::area {

// The two functions work at different stages. bind registers the alert service once in the
// container, and makePage looks it up again for each page. makePage therefore needs bind to have
// run first, or there is no RentalAlerts to find.
Area rentals() {
  return {.bind =
              [](ServiceContainer& services) {
                services.putPermanent<RentalAlerts>([&services] {
                  return std::make_unique<RentalAlertService>(RentalAlertService::Setup{
                      .database = services.find<DatabaseService>(),
                      .store = services.find<LocalStore>(),
                      .clock = {},
                      .ring =
                          [&services] {
                            // The sound is looked up at each ring, so without a registered
                            // AlertSound the alert simply stays silent.
                            if (services.isRegistered<AlertSound>()) services.find<AlertSound>().ring();
                          },
                      .present = RentalAlertDialog::present});
                });
              },
          .page = ShellPage::Rentals,
          .makePage = [](ServiceContainer& services) -> QWidget* {
            const AuthController& auth = services.find<AuthController>();
            // Null when no launcher is registered; openLink below then does nothing.
            UrlLauncher* launcher = services.isRegistered<UrlLauncher>() ? &services.find<UrlLauncher>() : nullptr;
            RentalAlerts& alerts = services.find<RentalAlerts>();
            // Created without a parent, because the page that will own it needs the controller
            // first.
            auto* controller = new RentalsController(services.find<DatabaseService>(),
                                                     [&alerts](int count) { alerts.setAttentionCount(count); });
            // The user's name and the right to delete payments are read once, here: the page keeps
            // them as they were when it was made.
            auto* page = new RentalsPage(*controller,
                                         {.database = services.find<DatabaseService>(),
                                          .userName = auth.isLoggedIn() ? std::optional(auth.currentUserName()) : std::nullopt,
                                          .mayDeletePayments = auth.can(QStringLiteral("debts.manage")),
                                          .openLink =
                                              [launcher](const QUrl& link) {
                                                if (launcher) launcher->open(link);
                                              },
                                          .askOpening = RegisterOpening::afterRefusal(services)});
            // The page now deletes its controller. Qt deletes children in the base QObject
            // destructor, so the page's reference stays valid throughout its own destructor.
            controller->setParent(page);
            return page;
          }};
}

}  // namespace zivora::app::area
