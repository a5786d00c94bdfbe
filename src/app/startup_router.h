// The first route "/": the set-up page, the database error page, the first-administrator page or the sign-in page, as
// the start-up decision finds.
#pragma once

#include <QWidget>
#include <optional>

#include "app/startup_controller.h"

namespace zivora::app {

// Each return to "/" makes a new router and so a new decision; every start goes through sign-in,
// also when the station still holds a signed-in user.
class StartupRouter : public QWidget {
  Q_OBJECT

 public:
  explicit StartupRouter(QWidget* parent = nullptr);

  const StartupController& controller() const { return *controller_; }

 private:
  void render();
  QWidget* pageFor(StartupController::Screen screen);
  void returnToStart();
  void chooseAnotherDatabase();

  StartupController* controller_;
  QWidget* page_ = nullptr;
  std::optional<StartupController::Screen> shown_;
};

}  // namespace zivora::app
