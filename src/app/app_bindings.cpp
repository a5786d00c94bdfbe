#include "app/app_bindings.h"

#include "app/service_container.h"
#include "core/database/database_service.h"
#include "core/services/local_store.h"

namespace zivora::app {

void AppBindings::install(ServiceContainer& services) {
  services.putPermanent<DatabaseService>(
      [&] { return std::make_unique<DatabaseService>(services.find<LocalStore>()); });
}

}  // namespace zivora::app
