// The staff area: its page, made anew at each visit with a controller of its own that loads the employees.
#include "core/database/database_service.h"
#include "core/services/area.h"
#include "core/services/service_container.h"
#include "modules/staff/controllers/staff_controller.h"
#include "modules/staff/views/staff_page.h"

namespace zivora::app::area {

Area staff() {
  return {.page = ShellPage::Staff, .makePage = [](ServiceContainer& services) -> QWidget* {
            auto* controller = new StaffController(services.find<DatabaseService>());
            auto* page = new StaffPage(*controller);
            controller->setParent(page);
            return page;
          }};
}

}  // namespace zivora::app::area
