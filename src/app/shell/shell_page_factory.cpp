/*
 * Chooses the widget for a page: the cash register gets its real screen when CashRegisterService
 * is registered, and otherwise a placeholder titled by the navigation item's key is made. Services
 * come from the container's single instance.
 */
#include "app/shell/shell_page_factory.h"

#include "app/service_container.h"
#include "app/shell/nav_item.h"
#include "app/shell/placeholder_page.h"
#include "app/shell/shell_pages.h"
#include "core/database/database_service.h"
#include "core/printing/receipt_printer.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/cash_register/views/cash_register_page.h"

namespace zivora::app {

QWidget* ShellPageFactory::create(int page) {
  ServiceContainer& services = ServiceContainer::instance();
  if (page == ShellPages::cashRegister && services.isRegistered<CashRegisterService>()) {
    auto& printer = services.find<printing::ReceiptPrinter>();
    // The lambda holds the printer by reference, so the printer must outlive the page that prints
    // through it.
    return new CashRegisterPage(services.find<CashRegisterService>(), services.find<DatabaseService>(),
                                [&printer](const QString& printerName, const QByteArray& bytes) {
                                  return static_cast<bool>(printer.printRaw(printerName, bytes));
                                });
  }
  return new PlaceholderPage(NavItem::ofPage(page).value().key);
}

}  // namespace zivora::app
