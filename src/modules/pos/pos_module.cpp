// The till area: the till controller with its four carts, made when the till is first asked for, the
// catalogue reads of its screens, and the till page.
#include "core/database/database_service.h"
#include "core/printing/receipt_printer.h"
#include "core/services/area.h"
#include "core/services/debt_refresh_service.h"
#include "core/services/picture_loader.h"
#include "core/services/service_container.h"
#include "core/services/shop_features.h"
#include "core/services/sync_trigger.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/pos/controllers/customer_picker.h"
#include "modules/pos/controllers/floor_board.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/controllers/return_lookup.h"
#include "modules/pos/controllers/till_catalogue.h"
#include "modules/pos/repositories/combo_menus.h"
#include "modules/pos/views/customer_picker_dialog.h"
#include "modules/pos/views/pos_page.h"
#include "modules/pos/views/restaurant_actions.h"
#include "modules/pos/views/restaurant_bar.h"
#include "modules/pos/views/return_lookup_dialog.h"
#include "modules/pos/views/till_item_prompts.h"
#include "modules/pos/repositories/restaurant_floor.h"
#include "modules/pos/repositories/till_categories.h"
#include "modules/settings/controllers/loyalty_programme.h"
#include "modules/settings/controllers/settings_controller.h"
#include "widgets/register_opening.h"
#include "widgets/snackbars.h"

namespace zivora::app::area {

namespace {

template <typename T>
T* registeredOrNull(ServiceContainer& services) {
  return services.isRegistered<T>() ? &services.find<T>() : nullptr;
}

// Opens the dialog over the page with its own controller, both gone once it closes.
template <typename Dialog, typename Controller>
void openWith(QWidget* page, Controller* controller) {
  auto* dialog = new Dialog(*controller, page);
  controller->setParent(dialog);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

}  // namespace

Area pos() {
  return {.bind = [](ServiceContainer& services) {
    // The restaurant floor, the categories and the synchronisation are taken when they exist by the
    // time the till is made. Its outcomes show as banners wherever the cashier is.
    services.lazyPut<PosController>([&] {
      auto till = std::make_unique<PosController>(PosServices{.database = services.find<DatabaseService>(),
                                                              .auth = services.find<AuthController>(),
                                                              .features = services.find<ShopFeatures>(),
                                                              .cashRegister = services.find<CashRegisterService>(),
                                                              .printer = services.find<printing::ReceiptPrinter>(),
                                                              .loyalty = services.find<LoyaltyProgramme>(),
                                                              .debtRefresh = services.find<DebtRefreshService>(),
                                                              .floor = registeredOrNull<RestaurantFloor>(services),
                                                              .categories = registeredOrNull<TillCategories>(services),
                                                              .sync = registeredOrNull<SyncTrigger>(services)});
      QObject::connect(till.get(), &PosController::succeeded, till.get(),
                       [](const QString& title, const QString& message) { showSuccess(title, message); });
      QObject::connect(till.get(), &PosController::failed, till.get(),
                       [](const QString& title, const QString& message) { showError(title, message); });
      return till;
    });
    services.lazyPut<TillCatalogue>([&] {
      return std::make_unique<TillCatalogue>(services.find<DatabaseService>(), registeredOrNull<PictureLoader>(services));
    });
  },
          .page = ShellPage::Pos,
          .makePage = [](ServiceContainer& services) -> QWidget* {
            auto& cashRegister = services.find<CashRegisterService>();
            auto& database = services.find<DatabaseService>();
            // The register's opening, as the cash register page offers it.
            auto openRegister = [&opening = services.find<RegisterOpening>()](QWidget* over) { opening.ask(over, {}); };
            auto& till = services.find<PosController>();
            auto& features = services.find<ShopFeatures>();
            // The restaurant parts show only while the shop's module is on and a floor exists.
            RestaurantFloor* floor = registeredOrNull<RestaurantFloor>(services);
            auto* board = floor ? new FloorBoard(*floor) : nullptr;
            auto* page = new PosPage({.pos = till,
                                      .auth = services.find<AuthController>(),
                                      .cashRegister = cashRegister,
                                      .loyalty = services.find<LoyaltyProgramme>(),
                                      .catalogue = services.find<TillCatalogue>(),
                                      .settings = registeredOrNull<SettingsController>(services),
                                      .openRegister = openRegister,
                                      .restaurantBar = new RestaurantBar(till, features, board),
                                      .restaurantActions = new RestaurantActions(till, features, board)});
            if (board) board->setParent(page);
            // The till outlives its page: the newest page asks its questions, none once it is gone.
            auto* prompts = new TillItemPrompts(page, registeredOrNull<ComboMenus>(services), page);
            till.setItemPrompts(prompts);
            QObject::connect(page, &QObject::destroyed, &till, [&till, prompts] {
              if (till.itemPrompts() == prompts) till.setItemPrompts(nullptr);
            });
            QObject::connect(page, &PosPage::customerRequested, page, [page, &database, &till] {
              openWith<CustomerPickerDialog>(page, new CustomerPicker(database, till));
            });
            QObject::connect(page, &PosPage::returnRequested, page, [page, &database, &till] {
              openWith<ReturnLookupDialog>(page, new ReturnLookup(database, till));
            });
            return page;
          }};
}

}  // namespace zivora::app::area
