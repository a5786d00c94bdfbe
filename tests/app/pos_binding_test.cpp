// The till bound at start-up: made on first use with the services registered by then, once.
#include <gtest/gtest.h>

#include "app/app_bindings.h"
#include "support/app_fixture.h"
#include "core/services/debt_refresh_service.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/settings/controllers/loyalty_programme.h"

namespace zivora::app {
namespace {

class PosBindingTest : public test::AppTest {};

TEST_F(PosBindingTest, TheTillIsMadeOnceOnFirstUse) {
  registerStore();
  AppBindings::install(services());
  EXPECT_TRUE(services().isRegistered<LoyaltyProgramme>());
  EXPECT_TRUE(services().isRegistered<DebtRefreshService>());

  PosController& pos = services().find<PosController>();
  EXPECT_EQ(pos.sessions().size(), 4u);
  EXPECT_FALSE(pos.restaurantOn()) << "no restaurant floor is registered";
  AppBindings::install(services());
  EXPECT_EQ(&pos, &services().find<PosController>());
}

}  // namespace
}  // namespace zivora::app
