#include "app/app_bindings.h"

#include "app/service_container.h"
#include "core/database/database_service.h"
#include "core/printing/label_printer.h"
#include "core/printing/print_platform.h"
#include "core/printing/receipt_printer.h"
#include "core/services/cash_session_refresh.h"
#include "core/services/debt_refresh_service.h"
#include "core/services/local_store.h"
#include "core/services/shop_features.h"
#include "core/services/sync_trigger.h"
#include "core/services/system_printers.h"
#include "core/sync/api_service.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/repositories/restaurant_floor.h"
#include "modules/pos/repositories/till_categories.h"
#include "modules/settings/controllers/loyalty_programme.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

// The shell starts the cash register's reload through the interface it knows.
class CashRegisterRefresh final : public CashSessionRefresh {
 public:
  explicit CashRegisterRefresh(CashRegisterService& cashRegister) : cashRegister_(cashRegister) {}
  void refresh() override { cashRegister_.refresh(); }

 private:
  CashRegisterService& cashRegister_;
};

template <typename T>
T* registeredOrNull(ServiceContainer& services) {
  return services.isRegistered<T>() ? &services.find<T>() : nullptr;
}

}  // namespace

void AppBindings::install(ServiceContainer& services) {
  services.putPermanent<DatabaseService>(
      [&] { return std::make_unique<DatabaseService>(services.find<LocalStore>()); });
  // Every print goes through the receipt printer, on the system's own print queues.
  services.putPermanent<printing::RawPrinter>([] { return printing::PrintPlatform::rawPrinter(); });
  services.putPermanent<printing::DocumentPrinter>([] { return printing::PrintPlatform::documentPrinter(); });
  services.putPermanent<printing::ReceiptPrinter>([&] {
    return std::make_unique<printing::ReceiptPrinter>(services.find<DatabaseService>(),
                                                      services.find<printing::RawPrinter>());
  });
  // Lazily: the host registers the system's printer list once the main window exists.
  services.lazyPut<printing::LabelPrinter>([&] {
    return std::make_unique<printing::LabelPrinter>(services.find<SystemPrinters>(),
                                                    services.find<printing::DocumentPrinter>());
  });
  services.putPermanent<ApiService>([&] { return std::make_unique<ApiService>(services.find<DatabaseService>()); });
  services.putPermanent<ShopFeatures>([&] { return std::make_unique<ShopFeatures>(services.find<DatabaseService>()); });
  services.putPermanent<AuthController>([&] {
    return std::make_unique<AuthController>(services.find<ApiService>(), services.find<DatabaseService>(),
                                            services.find<LocalStore>());
  });
  services.putPermanent<CashRegisterService>([&] {
    const AuthController& auth = services.find<AuthController>();
    return std::make_unique<CashRegisterService>(
        services.find<DatabaseService>(), services.find<LocalStore>(), [&auth]() -> std::optional<Cashier> {
          if (!auth.isLoggedIn()) return std::nullopt;
          return Cashier{auth.currentUserId(), auth.currentUserName(), auth.currentUserRole()};
        });
  });
  services.putPermanent<CashSessionRefresh>(
      [&] { return std::make_unique<CashRegisterRefresh>(services.find<CashRegisterService>()); });
  services.putPermanent<DebtRefreshService>([] { return std::make_unique<DebtRefreshService>(); });
  services.putPermanent<LoyaltyProgramme>(
      [&] { return std::make_unique<LoyaltyProgramme>(services.find<DatabaseService>()); });
  // Made when the till is first asked for: the restaurant floor, the categories and the
  // synchronisation are taken when they exist by then. Its outcomes show as banners wherever the
  // cashier is.
  services.lazyPut<PosController>([&] {
    auto pos = std::make_unique<PosController>(PosServices{.database = services.find<DatabaseService>(),
                                                           .auth = services.find<AuthController>(),
                                                           .features = services.find<ShopFeatures>(),
                                                           .cashRegister = services.find<CashRegisterService>(),
                                                           .printer = services.find<printing::ReceiptPrinter>(),
                                                           .loyalty = services.find<LoyaltyProgramme>(),
                                                           .debtRefresh = services.find<DebtRefreshService>(),
                                                           .floor = registeredOrNull<RestaurantFloor>(services),
                                                           .categories = registeredOrNull<TillCategories>(services),
                                                           .sync = registeredOrNull<SyncTrigger>(services)});
    QObject::connect(pos.get(), &PosController::succeeded, pos.get(),
                     [](const QString& title, const QString& message) { showSuccess(title, message); });
    QObject::connect(pos.get(), &PosController::failed, pos.get(),
                     [](const QString& title, const QString& message) { showError(title, message); });
    return pos;
  });
}

}  // namespace zivora::app
