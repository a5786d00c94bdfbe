// The online orders area: the list of the online shop's orders, made on first use and kept while the shell lives, and
// its page, which asks for the first page again at each visit.
#include "core/database/database_service.h"
#include "core/services/area.h"
#include "core/services/service_container.h"
#include "core/sync/api_service.h"
#include "modules/online_orders/controllers/order_controller.h"
#include "modules/online_orders/views/online_orders_page.h"

namespace zivora::app::area {

Area onlineOrders() {
  return {.bind =
              [](ServiceContainer& services) {
                services.lazyPut<OrderController>([&] {
                  return std::make_unique<OrderController>(services.find<ApiService>(), services.find<DatabaseService>());
                });
              },
          .page = ShellPage::OnlineOrders,
          .makePage = [](ServiceContainer& services) -> QWidget* {
            // Made on the first visit, the controller is already loading then, and this asks nothing more.
            auto& controller = services.find<OrderController>();
            controller.loadOrders(true);
            return new OnlineOrdersPage(controller);
          }};
}

}  // namespace zivora::app::area
