// The catalogue area: the shop categories and the combo menus, which the till takes for its category bar and its
// menu questions, and the product actions.
#include <memory>

#include "core/database/database_service.h"
#include "core/printing/label_printer.h"
#include "core/printing/receipt_printer.h"
#include "core/services/area.h"
#include "core/services/service_container.h"
#include "modules/catalogue/controllers/product_controller.h"
#include "modules/catalogue/repositories/combo_repository.h"
#include "modules/catalogue/repositories/shop_category_repository.h"
#include "modules/settings/controllers/settings_controller.h"

namespace zivora::app::area {

Area catalogue() {
  return {.bind = [](ServiceContainer& services) {
    services.lazyPut<TillCategories>(
        [&] { return std::make_unique<ShopCategoryRepository>(services.find<DatabaseService>()); });
    services.lazyPut<ComboMenus>([&] { return std::make_unique<ComboRepository>(services.find<DatabaseService>()); });
    services.lazyPut<ProductController>([&] {
      return std::make_unique<ProductController>(services.find<DatabaseService>(), services.find<SettingsController>(),
                                                 services.find<printing::ReceiptPrinter>(),
                                                 services.find<printing::LabelPrinter>());
    });
  }};
}

}  // namespace zivora::app::area
