// The online platform areas: the synchronisation with the platform, which starts with the program and which the
// till, the stock screen and the settings start after their writes; and the screen of the linked account with its tabs.
#include <QDateTime>
#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

#include "core/database/database_service.h"
#include "core/printing/receipt_printer.h"
#include "core/services/area.h"
#include "core/services/local_store.h"
#include "core/services/picture_loader.h"
#include "core/services/service_container.h"
#include "core/services/sync_trigger.h"
#include "core/services/url_launcher.h"
#include "core/sync/api_service.h"
#include "modules/platform/controllers/announcements_controller.h"
#include "modules/platform/controllers/catalogue_link_service.h"
#include "modules/platform/controllers/online_catalogue_controller.h"
#include "modules/platform/controllers/platform_account.h"
#include "modules/platform/controllers/reservations_controller.h"
#include "modules/platform/controllers/reviews_controller.h"
#include "modules/platform/controllers/sync_service.h"
#include "modules/platform/controllers/tickets_controller.h"
#include "modules/platform/views/announcements_tab.h"
#include "modules/platform/views/catalogue_tab.h"
#include "modules/platform/views/reservations_tab.h"
#include "modules/platform/views/reviews_tab.h"
#include "modules/platform/views/tickets_tab.h"
#include "modules/platform/views/zivora_page.h"
#include "widgets/day_picker.h"

namespace zivora::app::area {

// Sets only `bind`, so this area contributes services and no page. The API, the database and the
// local store must be findable by the time the factories run.
Area platform() {
  return {.bind = [](ServiceContainer& services) {
    // The service is registered under SyncTrigger, so the concrete pointer is kept aside to reach
    // onInit(). The factory writes this local through a reference capture and therefore has to run
    // before bind returns; the pointer is still null if it has not run by the check below.
    SyncService* sync = nullptr;
    services.putPermanent<SyncTrigger>([&] {
      auto made = std::make_unique<SyncService>(services.find<ApiService>(), services.find<DatabaseService>(),
                                                services.find<LocalStore>());
      sync = made.get();
      return made;
    });
    if (sync) sync->onInit();
    services.putPermanent<CatalogueLinkService>([&] {
      return std::make_unique<CatalogueLinkService>(services.find<ApiService>(), services.find<DatabaseService>());
    });
  }};
}

namespace {

// The user's Downloads folder, or the documents folder when the system names none.
QString downloadsFolder() {
  const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  return downloads.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : downloads;
}

}  // namespace

// Nothing is looked up until makePage is called, and a tab with its controller is made only when
// the page calls the factory it receives.
Area zivora() {
  return {.page = ShellPage::Zivora, .makePage = [](ServiceContainer& services) -> QWidget* {
            ApiService& api = services.find<ApiService>();
            DatabaseService& database = services.find<DatabaseService>();
            auto& printer = services.find<printing::ReceiptPrinter>();
            CatalogueLinkService& catalogueLink = services.find<CatalogueLinkService>();
            // The launcher and the picture loader are optional, so each is looked up only when
            // registered. A null launcher makes the PDF opener answer false; a null loader leaves
            // the announcement cards with their icon.
            UrlLauncher* launcher = services.isRegistered<UrlLauncher>() ? &services.find<UrlLauncher>() : nullptr;
            PictureLoader* pictures =
                services.isRegistered<PictureLoader>() ? &services.find<PictureLoader>() : nullptr;
            auto* account = new PlatformAccount(api);
            // This factory may be called after makePage has returned, so it captures the services
            // themselves by reference and copies the two pointers, whose local variables are gone
            // by then.
            auto* page = new ZivoraPage(*account, [&api, &database, &printer, launcher, &catalogueLink, pictures](
                                                      const PlatformTabAccess& access, QWidget* parent) -> QWidget* {
              switch (access.tab) {
                case PlatformTab::Announcements: {
                  // A tab takes its controller by reference, so the controller is created first,
                  // without a parent, and handed to the tab once that exists. As a child it is
                  // then deleted with the tab, after the tab's own destructor body has run. The
                  // other cases follow the same order.
                  auto* announcements = new AnnouncementsController(api);
                  auto* tab = new AnnouncementsTab(
                      *announcements, access.canModify,
                      {.day =
                           [](const QString& title, const AnnouncementsController::DayRange& range, QWidget* owner) {
                             return pickDay(title, range.first, range.last, range.initial, owner);
                           },
                       .image =
                           [](QWidget* owner) {
                             // Cancelling gives an empty string, which the form reads as giving
                             // up. The filter only narrows what the dialog offers; the form still
                             // passes the chosen path to imageRefusal().
                             return QFileDialog::getOpenFileName(
                                 owner, QStringLiteral("Image de l’annonce"), {},
                                 QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp)"));
                           },
                       .now = [] { return QDateTime::currentDateTime(); }},
                      pictures, parent);
                  announcements->setParent(tab);
                  return tab;
                }
                case PlatformTab::Tickets: {
                  auto* tickets = new TicketsController(
                      api, database,
                      [&printer](const QString& printerName, const QByteArray& bytes) {
                        // RawPrint returns a plain bool, so only the success or failure of the
                        // print reaches the controller.
                        return static_cast<bool>(printer.printRaw(printerName, bytes));
                      },
                      [launcher](const QString& path) { return launcher && launcher->open(QUrl::fromLocalFile(path)); },
                      downloadsFolder());
                  auto* tab = new TicketsTab(*tickets, parent);
                  tickets->setParent(tab);
                  return tab;
                }
                case PlatformTab::Reviews: {
                  auto* reviews = new ReviewsController(api);
                  // The clock is passed as a function, so the time is read at each call and not
                  // frozen when the tab is made.
                  auto* tab = new ReviewsTab(*reviews, [] { return QDateTime::currentDateTime(); }, parent);
                  reviews->setParent(tab);
                  return tab;
                }
                case PlatformTab::Reservations: {
                  auto* reservations = new ReservationsController(api);
                  auto* tab = new ReservationsTab(
                      *reservations, access.canModify,
                      [](const ReservationsController::Reschedule& range, QWidget* owner) {
                        return pickDayAndTime(QStringLiteral("Nouvelle date"), range.first, range.last, range.initial,
                                              owner, true);
                      },
                      [] { return QDateTime::currentDateTime(); }, parent);
                  reservations->setParent(tab);
                  return tab;
                }
                case PlatformTab::Catalogue: {
                  // This controller lives as long as its tab, while the link service it works
                  // through is permanent and serves any catalogue tab made later.
                  auto* catalogue = new OnlineCatalogueController(catalogueLink);
                  auto* tab = new CatalogueTab(*catalogue, parent);
                  catalogue->setParent(tab);
                  return tab;
                }
                default:
                  // A tab without a case here gets an empty widget, so the page still receives a
                  // valid pointer.
                  return new QWidget(parent);
              }
            });
            // Parented last because the page needs the account in its constructor. The page then
            // owns it, and deletes it after its own destructor body.
            account->setParent(page);
            return page;
          }};
}

}  // namespace zivora::app::area
