// The cash register area: the station's cash session service, the shell's reload of it, the opening other areas ask
// for, and the page.
#include "core/database/database_service.h"
#include "core/printing/receipt_printer.h"
#include "core/services/area.h"
#include "core/services/cash_session_refresh.h"
#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/cash_register/views/cash_register_page.h"
#include "modules/cash_register/views/open_cash_register_dialog.h"
#include "widgets/register_opening.h"

namespace zivora::app::area {

namespace {

// The shell starts the cash register's reload through the interface it knows.
class CashRegisterRefresh final : public CashSessionRefresh {
 public:
  explicit CashRegisterRefresh(CashRegisterService& cashRegister) : cashRegister_(cashRegister) {}
  void refresh() override { cashRegister_.refresh(); }

 private:
  // Borrowed, not owned: the service has to outlive this wrapper.
  CashRegisterService& cashRegister_;
};

// The other areas ask for the opening through the interface they know; its controller lives with the screen it was
// asked over.
class DialogOpening final : public RegisterOpening {
 public:
  DialogOpening(CashRegisterService& cashRegister, DatabaseService& database)
      : cashRegister_(cashRegister), database_(database) {}
  void ask(QWidget* over, std::function<void()> opened) override {
    // A controller is requested for each asking, tied to the widget the dialog opens over.
    // `opened` is moved because nothing here needs it afterwards.
    OpenCashRegisterDialog::showFor(over, OpenCashRegisterDialog::controllerOver(over, cashRegister_, database_),
                                    std::move(opened));
  }
  void askAgain(QWidget* over) override {
    // The empty callback means that whoever asks again is not told when the register has been
    // opened.
    OpenCashRegisterDialog::showAgainFor(over, OpenCashRegisterDialog::controllerOver(over, cashRegister_, database_),
                                         {});
  }

 private:
  CashRegisterService& cashRegister_;
  DatabaseService& database_;
};

}  // namespace

// Binds the service first, then the two interfaces that wrap it for the other areas, and gives the
// shell a way to make the page. The factories capture the container by reference and look up what
// they need when they run, so the container must still be there then.
Area cashRegister() {
  return {.bind =
              [](ServiceContainer& services) {
                services.putPermanent<CashRegisterService>([&] {
                  const AuthController& auth = services.find<AuthController>();
                  return std::make_unique<CashRegisterService>(
                      services.find<DatabaseService>(), services.find<LocalStore>(),
                      [&auth]() -> std::optional<Cashier> {
                        // Nobody signed in is told apart from a cashier with empty details.
                        if (!auth.isLoggedIn()) return std::nullopt;
                        return Cashier{auth.currentUserId(), auth.currentUserName(), auth.currentUserRole()};
                      });
                });
                // Wraps the service found in the container instead of making another, so that the
                // shell's reload reaches the one registered above.
                services.putPermanent<CashSessionRefresh>(
                    [&] { return std::make_unique<CashRegisterRefresh>(services.find<CashRegisterService>()); });
                services.putPermanent<RegisterOpening>([&] {
                  return std::make_unique<DialogOpening>(services.find<CashRegisterService>(),
                                                         services.find<DatabaseService>());
                });
              },
          .page = ShellPage::CashRegister,
          .makePage = [](ServiceContainer& services) -> QWidget* {
            // Looked up when the page is made, not at binding. The page's print function keeps the
            // reference, so the printer must outlive the page.
            auto& printer = services.find<printing::ReceiptPrinter>();
            return new CashRegisterPage(services.find<CashRegisterService>(), services.find<DatabaseService>(),
                                        [&printer](const QString& printerName, const QByteArray& bytes) {
                                          // Reduces the printer's result to yes or no: the page
                                          // learns whether the bytes were printed, not why they
                                          // were not.
                                          return static_cast<bool>(printer.printRaw(printerName, bytes));
                                        });
          }};
}

}  // namespace zivora::app::area
