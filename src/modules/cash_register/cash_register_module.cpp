// The cash register area: the station's cash session service, the shell's reload of it, and the page.
#include "core/database/database_service.h"
#include "core/printing/receipt_printer.h"
#include "core/services/area.h"
#include "core/services/cash_session_refresh.h"
#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/cash_register/views/cash_register_page.h"

namespace zivora::app::area {

namespace {

// The shell starts the cash register's reload through the interface it knows.
class CashRegisterRefresh final : public CashSessionRefresh {
 public:
  explicit CashRegisterRefresh(CashRegisterService& cashRegister) : cashRegister_(cashRegister) {}
  void refresh() override { cashRegister_.refresh(); }

 private:
  CashRegisterService& cashRegister_;
};

}  // namespace

Area cashRegister() {
  return {.bind =
              [](ServiceContainer& services) {
                services.putPermanent<CashRegisterService>([&] {
                  const AuthController& auth = services.find<AuthController>();
                  return std::make_unique<CashRegisterService>(
                      services.find<DatabaseService>(), services.find<LocalStore>(),
                      [&auth]() -> std::optional<Cashier> {
                        if (!auth.isLoggedIn()) return std::nullopt;
                        return Cashier{auth.currentUserId(), auth.currentUserName(), auth.currentUserRole()};
                      });
                });
                services.putPermanent<CashSessionRefresh>(
                    [&] { return std::make_unique<CashRegisterRefresh>(services.find<CashRegisterService>()); });
              },
          .page = ShellPage::CashRegister,
          .makePage = [](ServiceContainer& services) -> QWidget* {
            auto& printer = services.find<printing::ReceiptPrinter>();
            return new CashRegisterPage(services.find<CashRegisterService>(), services.find<DatabaseService>(),
                                        [&printer](const QString& printerName, const QByteArray& bytes) {
                                          return static_cast<bool>(printer.printRaw(printerName, bytes));
                                        });
          }};
}

}  // namespace zivora::app::area
