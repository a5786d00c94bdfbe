#include "app/startup_controller.h"

#include <QDebug>

#include "core/database/database_service.h"
#include "core/database/db_config.h"
#include "core/services/local_store.h"
#include "core/utils/run_in_background.h"

namespace zivora::app {

StartupController::StartupController(DatabaseService& database, LocalStore& store, QObject* parent)
    : QObject(parent), database_(database), store_(store) {}

void StartupController::start() {
  // A small local file and the local store: read at once, so that a till with nothing chosen
  // shows the set-up page without a progress frame first.
  try {
    if (!store_.value(installedServerDeclinedKey).toBool()) DbConfig::adoptInstalledServer(store_);
  } catch (const std::exception& failure) {
    qWarning().noquote() << "[DB] Installed server not adopted:" << failure.what();
  }
  if (!DbConfig::isChosen(store_)) {
    apply({});
    return;
  }
  runInBackground(
      this, [&database = database_] { return open(database); }, [this](const Decision& decision) { apply(decision); },
      [this](const QString& failure) { apply({failure}); });
}

StartupController::Decision StartupController::open(DatabaseService& database) {
  // The sign-in state opens the database at start too: an opening under way is shared, and the
  // database open on the till's present choice is used as it is rather than opened again (a
  // connection and its checks, over the shop's network). A choice made since opens the new one.
  if (!database.isOpenOnChosenDatabase()) {
    if (std::optional<QString> error = database.initDb()) return {std::move(error)};
  }
  return {std::nullopt, true, database.hasAdmin()};
}

void StartupController::apply(const Decision& decision) {
  errorText_ = decision.errorText;
  ready_ = decision.ready;
  hasAdministrator_ = decision.hasAdministrator;
  loading_ = false;
  emit changed();
}

StartupController::Screen StartupController::screen() const {
  if (loading_) return Screen::Progress;
  if (!DbConfig::isChosen(store_)) return Screen::SetUp;
  if (errorText_) return Screen::DatabaseError;
  if (ready_) return hasAdministrator_ ? Screen::SignIn : Screen::FirstAdministrator;
  return Screen::Progress;
}

void StartupController::forgetChoice() {
  store_.setValue(installedServerDeclinedKey, true);
  DbConfig::clear(store_);
}

}  // namespace zivora::app
