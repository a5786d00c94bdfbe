/*
 * Shows one page at a time, picked by the screen its start-up controller reports, and passes what
 * the pages ask for on as its own signals. The controller's changed() leads to render, which swaps
 * the page through pageFor only when the screen differs. Choosing a database, retrying or creating
 * the first account does not rerun the controller: the router emits restartRequested and leaves
 * the new decision to its owner.
 */
#include "app/startup_router.h"

#include <QDebug>
#include <QVBoxLayout>
#include <utility>

#include "app/database_error_page.h"
#include "config/app_colors.h"
#include "modules/auth/views/create_admin_page.h"
#include "modules/auth/views/login_page.h"
#include "modules/db_setup/views/db_setup_page.h"
#include "widgets/busy_spinner.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

QWidget* progressPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new BusySpinner(36, 3, AppColors::primary, page), 0, Qt::AlignCenter);
  return page;
}

}  // namespace

StartupRouter::StartupRouter(DatabaseService& database, LocalStore& store, AuthController& auth, QWidget* parent)
    : QWidget(parent),
      database_(database),
      store_(store),
      auth_(auth),
      controller_(new StartupController(database, store, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Connected before start(), so that a change reported during that call already reaches render.
  connect(controller_, &StartupController::changed, this, &StartupRouter::render);
  render();
  controller_->start();
}

void StartupRouter::render() {
  const StartupController::Screen screen = controller_->screen();
  // A change that leads to the same screen keeps the page, and with it what was typed there;
  // shown_ starts empty, so the first call builds one.
  if (shown_ == screen) return;
  shown_ = screen;
  QWidget* previous = std::exchange(page_, pageFor(screen));
  layout()->addWidget(page_);
  if (previous) {
    layout()->removeWidget(previous);
    // Deletion waits for the event loop, so a page whose signal is still being handled is not
    // destroyed underneath it.
    previous->deleteLater();
  }
}

QWidget* StartupRouter::pageFor(StartupController::Screen screen) {
  switch (screen) {
    case StartupController::Screen::SetUp: {
      auto* page = new DbSetupPage(database_, store_, this);
      connect(page, &DbSetupPage::databaseChosen, this, &StartupRouter::restartRequested);
      return page;
    }
    case StartupController::Screen::DatabaseError: {
      auto* page = new DatabaseErrorPage(controller_->errorText().value_or(QString()), this);
      connect(page, &DatabaseErrorPage::retryRequested, this, &StartupRouter::restartRequested);
      connect(page, &DatabaseErrorPage::otherDatabaseRequested, this, &StartupRouter::chooseAnotherDatabase);
      return page;
    }
    case StartupController::Screen::FirstAdministrator: {
      auto* page = new CreateAdminPage(database_, this);
      connect(page, &CreateAdminPage::accountCreated, this, &StartupRouter::restartRequested);
      return page;
    }
    case StartupController::Screen::SignIn: {
      auto* page = new LoginPage(auth_, database_, this);
      connect(page, &LoginPage::signedIn, this, &StartupRouter::signedIn);
      connect(page, &LoginPage::signedOut, this, &StartupRouter::signedOut);
      connect(page, &LoginPage::databaseSetUpRequested, this, &StartupRouter::databaseSetUpRequested);
      return page;
    }
    // Leads to the progress page below; with no default label, the compiler can point out a new
    // screen left without a case.
    case StartupController::Screen::Progress:
      break;
  }
  return progressPage();
}

void StartupRouter::chooseAnotherDatabase() {
  try {
    controller_->forgetChoice();
  } catch (const std::exception& failure) {
    const QString text = QString::fromUtf8(failure.what());
    qWarning().noquote() << "[DB] Database choice not forgotten: " + text;
    showError(QStringLiteral("Erreur"), text);
    // Without a restart the error page stays up; a new decision could meet the same stored choice
    // again.
    return;
  }
  emit restartRequested();
}

}  // namespace zivora::app
