// The dashboard area: its controller, made on first use and kept, the shell's reload of its figures, and the page.
#include "core/database/database_service.h"
#include "core/services/area.h"
#include "core/services/service_container.h"
#include "modules/dashboard/controllers/dashboard_controller.h"
#include "modules/dashboard/views/dashboard_page.h"

namespace zivora::app::area {

Area dashboard() {
  return {.bind =
              [](ServiceContainer& services) {
                services.lazyPut<DashboardController>(
                    [&] { return std::make_unique<DashboardController>(services.find<DatabaseService>()); });
              },
          .page = ShellPage::Dashboard,
          .makePage = [](ServiceContainer& services) -> QWidget* {
            auto& controller = services.find<DashboardController>();
            // Each visit shows figures recomputed from the database.
            controller.loadStats();
            return new DashboardPage(controller);
          }};
}

}  // namespace zivora::app::area
