// The platform area: the synchronisation with the online platform, which starts with the program and which the
// till, the stock screen and the settings start after their writes.
#include <memory>

#include "core/database/database_service.h"
#include "core/services/area.h"
#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "core/services/sync_trigger.h"
#include "core/sync/api_service.h"
#include "modules/platform/controllers/sync_service.h"

namespace zivora::app::area {

Area platform() {
  return {.bind = [](ServiceContainer& services) {
    SyncService* sync = nullptr;
    services.putPermanent<SyncTrigger>([&] {
      auto made = std::make_unique<SyncService>(services.find<ApiService>(), services.find<DatabaseService>(),
                                                services.find<LocalStore>());
      sync = made.get();
      return made;
    });
    if (sync) sync->onInit();
  }};
}

}  // namespace zivora::app::area
