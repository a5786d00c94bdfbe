// A till's whole start on a shared database, from its window to the main shell: every statement is a trip over the
// shop's network, so what the start reads it reads together.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "core/database/database_service.h"
#include "core/database/db_config.h"
#include "support/app_fixture.h"
#include "support/scratch_database.h"
#include "support/whole_start.h"

namespace zivora {
namespace {

class WholeStartTest : public test::AppTest {
 protected:
  WholeStartTest() : store(registerStore()) {}
  // The services close their connections before the scratch database is dropped.
  ~WholeStartTest() override {
    databaseThreads().waitForDone();
    services().clear();
  }

  LocalStore& store;
  test::ScratchDatabase server{testing::Engine::Postgres, test::ScratchDatabase::Contents::Migrated};
};

// Up to the shell: the database opened by the sign-in state and again by the router (a connection and one check
// each), the administrator, the platform link, the shop's settings and loyalty programme as each opening reloads
// them, the restored user with the rights of its role, and the accounts and templates every sign-in reads.
TEST_F(WholeStartTest, ReachesTheShellInAFewRoundTrips) {
  {
    DatabaseService shop(store, [this](const LocalStore&) { return server.connect(); });
    ASSERT_EQ(shop.initDb(), std::nullopt);
    test::WholeStart::seedShop(shop);
  }
  server.config().save(store);
  app::MainWindow window;
  test::WholeStart start(services(), window);
  ASSERT_TRUE(start.run().has_value()) << "the station's user was not restored";
  EXPECT_LE(start.roundTripsBeforeShell(), 20) << "with the shell's first loads: " << start.roundTrips();
}

}  // namespace
}  // namespace zivora
