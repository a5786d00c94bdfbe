// The returns area: its controller, made on first use, and the returns list page.
#include "core/database/database_service.h"
#include "core/services/area.h"
#include "core/services/service_container.h"
#include "modules/returns/controllers/return_controller.h"
#include "modules/returns/views/return_page.h"

namespace zivora::app::area {

Area returns() {
  return {.bind =
              [](ServiceContainer& services) {
                services.lazyPut<ReturnController>(
                    [&] { return std::make_unique<ReturnController>(services.find<DatabaseService>()); });
              },
          .page = ShellPage::Returns,
          .makePage = [](ServiceContainer& services) -> QWidget* {
            return new ReturnPage(services.find<ReturnController>());
          }};
}

}  // namespace zivora::app::area
