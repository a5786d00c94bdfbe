// The expenses area: its page, made anew at each visit with a controller of its own that starts on the current month.
#include "core/database/database_service.h"
#include "core/services/area.h"
#include "core/services/service_container.h"
#include "modules/expenses/controllers/expenses_controller.h"
#include "modules/expenses/views/expenses_page.h"

namespace zivora::app::area {

Area expenses() {
  return {.page = ShellPage::Expenses, .makePage = [](ServiceContainer& services) -> QWidget* {
            auto* controller = new ExpensesController(services.find<DatabaseService>());
            auto* page = new ExpensesPage(*controller);
            controller->setParent(page);
            return page;
          }};
}

}  // namespace zivora::app::area
