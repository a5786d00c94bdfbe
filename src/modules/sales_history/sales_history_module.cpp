// The sales history area: its controller, made on first use and kept while the shell lives, and its page.
#include <QStandardPaths>

#include "core/database/database_service.h"
#include "core/printing/receipt_printer.h"
#include "core/services/area.h"
#include "core/services/service_container.h"
#include "modules/sales_history/controllers/sales_controller.h"
#include "modules/sales_history/views/sales_page.h"

namespace zivora::app::area {

Area salesHistory() {
  return {.bind =
              [](ServiceContainer& services) {
                services.lazyPut<SalesController>([&] {
                  return std::make_unique<SalesController>(
                      services.find<DatabaseService>(), services.find<printing::ReceiptPrinter>(),
                      [] { return QDateTime::currentDateTime(); },
                      [] { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); });
                });
              },
          .page = ShellPage::SalesHistory,
          .makePage = [](ServiceContainer& services) -> QWidget* {
            return new SalesPage(services.find<SalesController>());
          }};
}

}  // namespace zivora::app::area
