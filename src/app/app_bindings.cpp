/*
 * Fills the service container at start-up, in an order where each service made at once finds its
 * dependencies already there. Data access comes first, then printing, the API and update services,
 * and last the bindings of each area. Some lookups are put off until use, because what they need
 * may be registered after this has run.
 */
#include "app/app_bindings.h"

#include "app/shell/update_dialog.h"
#include "core/database/database_service.h"
#include "core/printing/label_printer.h"
#include "core/printing/print_platform.h"
#include "core/printing/receipt_printer.h"
#include "core/services/debt_refresh_service.h"
#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "core/services/shop_features.h"
#include "core/services/system_printers.h"
#include "core/services/url_launcher.h"
#include "core/sync/api_service.h"
#include "core/sync/update_service.h"
#include "core/translations/saved_language.h"

namespace zivora::app {

// LocalStore is not registered here, so the caller must have put it in the container first: the
// database service looks it up.
void AppBindings::install(ServiceContainer& services, const std::vector<Area>& areaList) {
  services.putPermanent<DatabaseService>(
      [&] { return std::make_unique<DatabaseService>(services.find<LocalStore>()); });
  // Every print goes through the receipt printer, on the system's own print queues.
  services.putPermanent<printing::RawPrinter>([] { return printing::PrintPlatform::rawPrinter(); });
  services.putPermanent<printing::DocumentPrinter>([] { return printing::PrintPlatform::documentPrinter(); });
  services.putPermanent<printing::ReceiptPrinter>([&] {
    return std::make_unique<printing::ReceiptPrinter>(services.find<DatabaseService>(),
                                                      services.find<printing::RawPrinter>());
  });
  // Lazily: the host registers the system's printer list once the main window exists.
  services.lazyPut<printing::LabelPrinter>([&] {
    return std::make_unique<printing::LabelPrinter>(services.find<SystemPrinters>(),
                                                    services.find<printing::DocumentPrinter>());
  });
  services.putPermanent<ApiService>([&] {
    // The store is looked up once, here, but the language is read from it at each call, so a
    // language saved later is picked up. The store must outlive the API service.
    return std::make_unique<ApiService>(services.find<DatabaseService>(),
                                        [&store = services.find<LocalStore>()] { return savedLanguage(store); });
  });
  // The till's sales on credit and the debt pages' payments tell the pages listing debts.
  services.putPermanent<DebtRefreshService>([] { return std::make_unique<DebtRefreshService>(); });
  services.putPermanent<ShopFeatures>([&] { return std::make_unique<ShopFeatures>(services.find<DatabaseService>()); });
  services.putPermanent<UpdateCheck>([&] {
    // The launcher is looked up when an offer arrives, not now. Until one is registered, an offer
    // opens no dialog.
    return std::make_unique<UpdateService>([&services](const UpdateOffer& offer) {
      if (services.isRegistered<UrlLauncher>()) UpdateDialog::present(offer, services.find<UrlLauncher>());
    });
  });
  for (const Area& area : areaList) {
    // An area may have no bindings of its own. Those that do can already find the services above.
    if (area.bind) area.bind(services);
  }
}

}  // namespace zivora::app
