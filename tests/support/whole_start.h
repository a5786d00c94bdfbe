// A till's whole start as the program makes it, from its window to the main shell's first loads, with the round trips
// its connections to a PostgreSQL database made: the root application with its start-up bindings, the router, the
// restored sign-in, then the main shell as a sign-in opens it.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "app/main_window.h"
#include "app/navigator.h"
#include "app/platform/platform_services.h"
#include "app/zivora_pro_app.h"
#include "core/database/database_service.h"
#include "core/database/executor_factory.h"
#include "core/database/postgres_executor.h"
#include "core/database/schema/tables/users_table.h"
#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "core/services/update_check.h"
#include "core/utils/database_threads.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/auth/repositories/role_repository.h"
#include "modules/auth/views/login_page.h"

namespace zivora::test {

class WholeStart {
 public:
  static inline const QString userId = QStringLiteral("user-start-admin");

  // The shop the till starts on: its administrator and the built-in roles a shop in use holds, the time zone its first
  // till kept, and a platform link stored as unlinked, with which the till restores the station's last sign-in at
  // start.
  static void seedShop(DatabaseService& database) {
    app::RoleRepository(database).ensureSystemRoles();
    database.saveUser(UsersCompanion::insert({.id = userId,
                                              .loginCode = QStringLiteral("admin"),
                                              .name = QStringLiteral("Samia"),
                                              .passwordHash = QStringLiteral("-"),
                                              .role = QStringLiteral("super_admin"),
                                              .mustChangePassword = false,
                                              .isActive = true,
                                              .createdAt = QDateTime::currentDateTime()}));
    database.shopTimeZone();
    database.setSetting(QStringLiteral("endpoint"), QString());
    database.setSetting(QStringLiteral("token"), QString());
  }

  // Registers, over the store already registered with the database chosen, the data-access service (noting each
  // connection it opens), an update check that stays off the network, and the platform services of `window`; and
  // stores the station's last sign-in.
  WholeStart(ServiceContainer& services, app::MainWindow& window) : services_(services), window_(window) {
    LocalStore& store = services.find<LocalStore>();
    DatabaseService& database = services.putPermanent<DatabaseService>([&] {
      return std::make_unique<DatabaseService>(store, [this](const LocalStore& local) {
        std::shared_ptr<SqlExecutor> executor = createExecutor(local);
        std::lock_guard lock(mutex_);
        opened_.push_back(executor);
        return executor;
      });
    });
    database.setSetting(QStringLiteral("current_user_id"), userId);
    database.setSetting(QStringLiteral("current_user_name"), QStringLiteral("Samia"));
    database.setSetting(QStringLiteral("current_user_role"), QStringLiteral("super_admin"));
    services.putPermanent<UpdateCheck>([] { return std::make_unique<NoUpdateCheck>(); });
    app::registerPlatformServices(services, window);
  }

  // Starts the program in the window and returns once the main shell has opened and no database call has run for
  // 300 ms: the seconds from the start until the last one ran. None when the station's user was not restored within
  // a minute.
  std::optional<double> run() {
    QElapsedTimer clock;
    clock.start();
    auto* root = new app::ZivoraProApp;
    window_.setCentralWidget(root);
    window_.show();
    // The router shows the sign-in page and the user is restored; the shell then opens as at a sign-in.
    const app::AuthController& auth = services_.find<app::AuthController>();
    runUntil([&] {
      return clock.elapsed() > 60000 ||
             (auth.isLoggedIn() && root->navigator().currentWidget()->findChild<app::LoginPage*>() != nullptr);
    });
    if (!auth.isLoggedIn()) return std::nullopt;
    tripsBeforeShell_ = roundTrips();
    root->navigator().replaceAll(QStringLiteral("/home"));
    qint64 lastBusy = clock.elapsed();
    runUntil([&] {
      if (databaseThreads().activeThreadCount() > 0 || QThreadPool::globalInstance()->activeThreadCount() > 0) {
        lastBusy = clock.elapsed();
      }
      return clock.elapsed() - lastBusy >= 300;
    });
    return double(lastBusy) / 1000;
  }

  // Of those, the trips made before the shell opened: the router's, the restored sign-in's and the bindings'.
  qint64 roundTripsBeforeShell() const { return tripsBeforeShell_; }

  // The trips to the PostgreSQL server of every connection the till opened.
  qint64 roundTrips() const {
    std::lock_guard lock(mutex_);
    qint64 trips = 0;
    for (const std::shared_ptr<SqlExecutor>& executor : opened_) {
      if (const auto* postgres = dynamic_cast<const PostgresExecutor*>(executor.get())) trips += postgres->roundTrips();
    }
    return trips;
  }

 private:
  class NoUpdateCheck final : public UpdateCheck {
   public:
    void checkAndPrompt() override {}
  };

  // Runs the event loop until the condition, looked at every 2 ms, holds.
  static void runUntil(const std::function<bool()>& condition) {
    QEventLoop loop;
    QTimer looking;
    QObject::connect(&looking, &QTimer::timeout, &loop, [&] {
      if (condition()) loop.quit();
    });
    looking.start(2);
    loop.exec();
  }

  ServiceContainer& services_;
  app::MainWindow& window_;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<SqlExecutor>> opened_;
  qint64 tripsBeforeShell_ = 0;
};

}  // namespace zivora::test
