// The virtual pager area: its screen, which polls the platform's queue while it is shown.
#include <QUrl>

#include "core/services/area.h"
#include "core/services/service_container.h"
#include "core/services/url_launcher.h"
#include "core/sync/api_service.h"
#include "modules/bippers/controllers/bipper_controller.h"
#include "modules/bippers/views/bipper_page.h"

namespace zivora::app::area {

Area bippers() {
  return {.page = ShellPage::Bippers, .makePage = [](ServiceContainer& services) -> QWidget* {
            auto* controller = new BipperController(services.find<ApiService>());
            UrlLauncher* launcher = services.isRegistered<UrlLauncher>() ? &services.find<UrlLauncher>() : nullptr;
            auto* page = new BipperPage(*controller, [launcher](const QString& address) {
              return launcher && launcher->open(QUrl(address));
            });
            controller->setParent(page);
            return page;
          }};
}

}  // namespace zivora::app::area
