// A till's whole start on a shared database, from its window to the main shell with its first page loaded: every
// statement is a trip over the shop's network, so what the start reads it reads once, and together.
#include <gtest/gtest.h>

#include "app/app_bindings.h"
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
  WholeStartTest() : store(registerStore()) {
    {
      DatabaseService shop(store, [this](const LocalStore&) { return server.connect(); });
      EXPECT_EQ(shop.initDb(), std::nullopt);
      test::WholeStart::seedShop(shop);
    }
    server.config().save(store);
  }
  // The services close their connections before the scratch database is dropped.
  ~WholeStartTest() override {
    databaseThreads().waitForDone();
    services().clear();
  }

  LocalStore& store;
  test::ScratchDatabase server{testing::Engine::Postgres, test::ScratchDatabase::Contents::Migrated};
};

// The database opened once (a connection and its check), the shop's settings read together, the administrator, the
// restored user with the rights of its role, then the shell's badges and cash session, and the figures of its first
// page: a page not shown reads nothing.
TEST_F(WholeStartTest, TakesAFewRoundTrips) {
  app::MainWindow window;
  test::WholeStart start(services(), window);
  ASSERT_TRUE(start.run().has_value()) << "the station's user was not restored";
  EXPECT_LE(start.roundTrips(), 12) << "of those, up to the shell: " << start.roundTripsBeforeShell();
}

// The bindings run again at each entry to the main shell and at each change of language: what they made and started
// once reads nothing more.
TEST_F(WholeStartTest, RunningTheBindingsAgainReadsNothing) {
  app::MainWindow window;
  test::WholeStart start(services(), window);
  ASSERT_TRUE(start.run().has_value()) << "the station's user was not restored";
  const qint64 trips = start.roundTrips();
  app::AppBindings::install(services());
  databaseThreads().waitForDone();
  QCoreApplication::processEvents();
  databaseThreads().waitForDone();
  EXPECT_EQ(start.roundTrips(), trips);
}

}  // namespace
}  // namespace zivora
