#include "app/areas.h"

// One line per area, in the order its registrations run. `AREA(name)` stands for the function
// `zivora::app::area::name()` that the area's entry file, modules/<area>/<area>_module.cpp,
// defines. An area that shows a shell page takes the place of that page's title page.
#define ZIVORA_AREAS(AREA) \
  AREA(auth)               \
  AREA(cashRegister)       \
  AREA(platform)           \
  AREA(settings)           \
  AREA(catalogue)          \
  AREA(pos)                \
  AREA(dashboard)          \
  AREA(expenses)           \
  AREA(staff)              \
  AREA(returns)            \
  AREA(salesHistory)       \
  AREA(customers)          \
  AREA(customerDebts)      \
  AREA(suppliers)          \
  AREA(supplierDebts)      \
  AREA(eventOrders)        \
  AREA(rentals)            \
  AREA(tables)             \
  AREA(bippers)            \
  AREA(stock)              \
  AREA(rawMaterials)       \
  AREA(products)           \
  AREA(statistics)         \
  AREA(zivora)             \
  AREA(onlineOrders)       \
  /* end of the list */

namespace zivora::app {

namespace area {
#define ZIVORA_DECLARE_AREA(name) Area name();
ZIVORA_AREAS(ZIVORA_DECLARE_AREA)
#undef ZIVORA_DECLARE_AREA
}  // namespace area

const std::vector<Area>& areas() {
#define ZIVORA_LIST_AREA(name) area::name(),
  static const std::vector<Area> all = {ZIVORA_AREAS(ZIVORA_LIST_AREA)};
#undef ZIVORA_LIST_AREA
  return all;
}

}  // namespace zivora::app
