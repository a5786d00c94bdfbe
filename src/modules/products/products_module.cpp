// The products area: the catalogue page, its list state made on first use, the till's reload after a change, and
// the label dialog its label button opens.
#include "core/database/database_service.h"
#include "core/services/area.h"
#include "core/services/picture_loader.h"
#include "core/services/service_container.h"
#include "core/services/shop_features.h"
#include "core/sync/api_service.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/catalogue/controllers/product_controller.h"
#include "modules/catalogue/views/print_label_dialog.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/products/controllers/product_list_controller.h"
#include "modules/products/views/product_list_page.h"
#include "modules/settings/controllers/settings_controller.h"
#include "widgets/pick_images_as_base64.h"

namespace zivora::app::area {

Area products() {
  return {.bind =
              [](ServiceContainer& services) {
                services.lazyPut<ProductListController>([&] {
                  const AuthController& auth = services.find<AuthController>();
                  return std::make_unique<ProductListController>(
                      services.find<DatabaseService>(), services.find<PictureLoader>(), &services.find<ApiService>(),
                      [&auth](const QString& key) { return auth.can(key); },
                      // The till sees a created or changed product at once; it is made when it does not exist yet.
                      [&services] { services.find<PosController>().loadProducts(); });
                });
              },
          .page = ShellPage::Products,
          .makePage = [](ServiceContainer& services) -> QWidget* {
            auto* page = new ProductListPage(services.find<ProductListController>(), services.find<ShopFeatures>(),
                                             services.find<PictureLoader>(), pickImagesAsBase64);
            QObject::connect(page, &ProductListPage::labelRequested, page, [&services, page](const Product& product) {
              auto* dialog = new PrintLabelDialog(services.find<ProductController>(), product,
                                                  services.find<SettingsController>().values().labelTemplateId, page);
              dialog->setAttribute(Qt::WA_DeleteOnClose);
              dialog->open();
            });
            return page;
          }};
}

}  // namespace zivora::app::area
