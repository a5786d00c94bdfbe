// The first route "/": the set-up page, the database error page, the first-administrator page or the sign-in page, as
// the start-up decision finds.
#pragma once

#include <QWidget>
#include <optional>

#include "app/startup_controller.h"

namespace zivora {

class DatabaseService;
class LocalStore;

namespace app {

class AuthController;

// Each return to "/" makes a new router and so a new decision; every start goes through sign-in,
// also when the station still holds a signed-in user. Where to go next it asks by its signals,
// which the owner of the routes follows.
class StartupRouter : public QWidget {
  Q_OBJECT

 public:
  StartupRouter(DatabaseService& database, LocalStore& store, AuthController& auth, QWidget* parent = nullptr);

  const StartupController& controller() const { return *controller_; }

 signals:
  // A new decision: a new router.
  void restartRequested();
  // The sign-in page's database button was pressed.
  void databaseSetUpRequested();
  void signedIn();
  void signedOut();

 private:
  void render();
  QWidget* pageFor(StartupController::Screen screen);
  void chooseAnotherDatabase();

  DatabaseService& database_;
  LocalStore& store_;
  AuthController& auth_;
  StartupController* controller_;
  QWidget* page_ = nullptr;
  std::optional<StartupController::Screen> shown_;
};

}  // namespace app
}  // namespace zivora
