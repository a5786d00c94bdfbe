// The catalogue area: the shop categories, which the till takes for its category bar.
#include <memory>

#include "core/database/database_service.h"
#include "core/services/area.h"
#include "core/services/service_container.h"
#include "modules/catalogue/repositories/shop_category_repository.h"

namespace zivora::app::area {

Area catalogue() {
  return {.bind = [](ServiceContainer& services) {
    services.lazyPut<TillCategories>(
        [&] { return std::make_unique<ShopCategoryRepository>(services.find<DatabaseService>()); });
  }};
}

}  // namespace zivora::app::area
