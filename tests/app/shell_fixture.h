// A shell test: the till's store and translations, a data-access service, the shell's hooks and scripted stand-ins for
// the session and the later services.
#pragma once

#include <memory>

#include "app/shell/shell_services.h"
#include "core/database/database_service.h"
#include "core/services/shell_hooks.h"
#include "shell_fakes.h"
#include "support/app_fixture.h"

namespace zivora::test {

class ShellTest : public AppTest {
 protected:
  ShellTest() : store(registerStore()) {}
  // The badge counts still running read the database below.
  ~ShellTest() override { databaseThreads().waitForDone(); }

  // `session` is shared with the shell; the rest must outlive it.
  app::ShellServices shellServices() {
    app::ShellServices services;
    services.session = session;
    services.database = &database;
    services.hooks = &hooks;
    services.rentalAlerts = &rentalAlerts;
    services.cashSession = &cashSession;
    services.updateCheck = &updateCheck;
    services.windowManager = &windowManager;
    services.sync = &sync;
    return services;
  }

  LocalStore& store;
  DatabaseService database{store};
  ShellHooks hooks;
  FakeRentalAlerts rentalAlerts;
  FakeCashSession cashSession;
  FakeUpdateCheck updateCheck;
  FakeWindowManager windowManager;
  FakeSync sync;
  std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>();
};

}  // namespace zivora::test
