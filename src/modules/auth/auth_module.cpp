// The sign-in area: the till's sign-in state, made at registration; its pages are the routes of start-up.
#include "core/database/database_service.h"
#include "core/services/area.h"
#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "core/sync/api_service.h"
#include "modules/auth/controllers/auth_controller.h"

namespace zivora::app::area {

Area auth() {
  return {.bind = [](ServiceContainer& services) {
    services.putPermanent<AuthController>([&] {
      return std::make_unique<AuthController>(services.find<ApiService>(), services.find<DatabaseService>(),
                                              services.find<LocalStore>());
    });
  }};
}

}  // namespace zivora::app::area
