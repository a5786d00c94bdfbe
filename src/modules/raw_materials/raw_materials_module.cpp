// The raw materials area: its page, made anew at each visit with a controller of its own that signs slips with the
// signed-in user's name.
#include "core/database/database_service.h"
#include "core/services/area.h"
#include "core/services/service_container.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/raw_materials/controllers/raw_materials_controller.h"
#include "modules/raw_materials/views/raw_materials_page.h"

namespace zivora::app::area {

Area rawMaterials() {
  return {.page = ShellPage::RawMaterials, .makePage = [](ServiceContainer& services) -> QWidget* {
            AuthController& auth = services.find<AuthController>();
            auto* controller = new RawMaterialsController(services.find<DatabaseService>(),
                                                          [&auth] { return auth.currentUserName(); });
            auto* page = new RawMaterialsPage(*controller);
            controller->setParent(page);
            return page;
          }};
}

}  // namespace zivora::app::area
