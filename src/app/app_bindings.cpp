#include "app/app_bindings.h"

#include "core/database/database_service.h"
#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "core/services/shop_features.h"
#include "core/sync/api_service.h"

namespace zivora::app {

void AppBindings::install(ServiceContainer& services, const std::vector<Area>& areaList) {
  services.putPermanent<DatabaseService>(
      [&] { return std::make_unique<DatabaseService>(services.find<LocalStore>()); });
  services.putPermanent<ApiService>([&] { return std::make_unique<ApiService>(services.find<DatabaseService>()); });
  services.putPermanent<ShopFeatures>([&] { return std::make_unique<ShopFeatures>(services.find<DatabaseService>()); });
  for (const Area& area : areaList) {
    if (area.bind) area.bind(services);
  }
}

}  // namespace zivora::app
