#include "app/shell/shell_page_factory.h"

#include "app/service_container.h"
#include "app/shell/nav_item.h"
#include "app/shell/placeholder_page.h"
#include "app/shell/shell_pages.h"
#include "core/database/database_service.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/cash_register/views/cash_register_page.h"

namespace zivora::app {

QWidget* ShellPageFactory::create(int page) {
  ServiceContainer& services = ServiceContainer::instance();
  if (page == ShellPages::cashRegister && services.isRegistered<CashRegisterService>()) {
    // No raw printing on this till yet: the Z report's print reports its failure.
    return new CashRegisterPage(services.find<CashRegisterService>(), services.find<DatabaseService>(), {});
  }
  return new PlaceholderPage(NavItem::ofPage(page).value().key);
}

}  // namespace zivora::app
