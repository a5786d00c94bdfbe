#include "app/app_bindings.h"

#include "app/service_container.h"
#include "app/shell/update_dialog.h"
#include "core/database/database_service.h"
#include "core/services/local_store.h"
#include "core/services/shop_features.h"
#include "core/services/url_launcher.h"
#include "core/sync/api_service.h"
#include "core/sync/update_service.h"
#include "core/translations/saved_language.h"
#include "modules/auth/controllers/auth_controller.h"

namespace zivora::app {

void AppBindings::install(ServiceContainer& services) {
  services.putPermanent<DatabaseService>(
      [&] { return std::make_unique<DatabaseService>(services.find<LocalStore>()); });
  services.putPermanent<ApiService>([&] {
    return std::make_unique<ApiService>(services.find<DatabaseService>(),
                                        [&store = services.find<LocalStore>()] { return savedLanguage(store); });
  });
  services.putPermanent<ShopFeatures>([&] { return std::make_unique<ShopFeatures>(services.find<DatabaseService>()); });
  services.putPermanent<AuthController>([&] {
    return std::make_unique<AuthController>(services.find<ApiService>(), services.find<DatabaseService>(),
                                            services.find<LocalStore>());
  });
  services.putPermanent<UpdateCheck>([&] {
    return std::make_unique<UpdateService>([&services](const UpdateOffer& offer) {
      if (services.isRegistered<UrlLauncher>()) UpdateDialog::present(offer, services.find<UrlLauncher>());
    });
  });
}

}  // namespace zivora::app
