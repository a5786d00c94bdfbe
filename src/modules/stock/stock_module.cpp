// The stock area: its controller, made on first use and kept (with the threshold it read then), and the page, whose
// every visit reloads the products and movements.
#include <memory>

#include "core/database/database_service.h"
#include "core/services/area.h"
#include "core/services/service_container.h"
#include "core/services/sync_trigger.h"
#include "modules/stock/controllers/stock_controller.h"
#include "modules/stock/views/stock_page.h"

namespace zivora::app::area {

Area stock() {
  return {.bind =
              [](ServiceContainer& services) {
                services.lazyPut<StockController>([&] {
                  SyncTrigger* sync = services.isRegistered<SyncTrigger>() ? &services.find<SyncTrigger>() : nullptr;
                  return std::make_unique<StockController>(services.find<DatabaseService>(), sync);
                });
              },
          .page = ShellPage::Stock,
          .makePage = [](ServiceContainer& services) -> QWidget* {
            auto& controller = services.find<StockController>();
            controller.loadStocks();
            controller.loadMovements();
            return new StockPage(controller);
          }};
}

}  // namespace zivora::app::area
