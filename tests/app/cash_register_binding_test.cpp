// The cash register bound at start-up: the shell's refresh reaches it and the shell makes its page.
#include <gtest/gtest.h>

#include <memory>

#include "app/app_bindings.h"
#include "app/areas.h"
#include "app/shell/shell_page_factory.h"
#include "support/app_fixture.h"
#include "core/services/cash_session_refresh.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/cash_register/views/cash_register_page.h"

namespace zivora::app {
namespace {

class CashRegisterBindingTest : public test::AppTest {};

TEST_F(CashRegisterBindingTest, TheShellMakesTheCashRegisterPageOnceItsServiceIsBound) {
  registerStore();
  AppBindings::install(services());
  auto& cashRegister = services().find<CashRegisterService>();
  EXPECT_TRUE(services().isRegistered<CashSessionRefresh>());
  AppBindings::install(services());
  EXPECT_EQ(&cashRegister, &services().find<CashRegisterService>());
  // Nobody is signed in yet.
  EXPECT_EQ(cashRegister.signedInUser(), std::nullopt);

  const ShellPageFactory factory(areas(), services());
  const std::unique_ptr<QWidget> page(factory.create(ShellPage::CashRegister));
  EXPECT_NE(qobject_cast<CashRegisterPage*>(page.get()), nullptr);
  const std::unique_ptr<QWidget> other(factory.create(ShellPage::OnlineOrders));
  EXPECT_EQ(qobject_cast<CashRegisterPage*>(other.get()), nullptr);
}

}  // namespace
}  // namespace zivora::app
