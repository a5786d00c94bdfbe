/*
 * Builds the root widget around a navigator whose route table makes each page on demand. The
 * constructor registers the translation service, applies the theme, installs the bindings and then
 * opens "/". Each page factory wires its page's signals either to go, which replaces all that is
 * open, or to openDatabaseSetUp, which pushes a page on top. A change of the store's "locale" key
 * runs rebuild, which renews theme and bindings and has the existing widgets render their texts
 * again.
 */
#include "app/zivora_pro_app.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QVBoxLayout>

#include "app/app_bindings.h"
#include "app/areas.h"
#include "app/main_shell.h"
#include "app/navigator.h"
#include "app/startup_router.h"
#include "config/app_theme.h"
#include "core/database/database_service.h"
#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/auth/views/change_password_dialog.h"
#include "modules/auth/views/login_page.h"
#include "modules/db_setup/views/db_setup_page.h"
#include "widgets/keyboard/virtual_keyboard_host.h"

namespace zivora::app {

// The members depend on their order in the class: store_ is found through services_, which must be
// declared first. defaultFont_ keeps the desktop's font, so that leaving Arabic can return to it.
ZivoraProApp::ZivoraProApp(QWidget* parent)
    : QWidget(parent),
      services_(ServiceContainer::instance()),
      store_(services_.find<LocalStore>()),
      defaultFont_(QFontDatabase::systemFont(QFontDatabase::GeneralFont)) {
  // Registered ahead of applyLanguage, which looks the service up in the container to learn the
  // language.
  services_.putPermanent<TranslationService>([this] { return std::make_unique<TranslationService>(store_); });
  applyLanguage();
  AppBindings::install(services_);

  navigator_ = new Navigator(
      {
          {QStringLiteral("/db-setup"), [this] { return dbSetupPage(); }, {}},
          {QStringLiteral("/login"), [this] { return loginPage(); }, {}},
          {QStringLiteral("/home"), [this] { return mainShell(); }, [this] { AppBindings::install(services_); }},
          {QStringLiteral("/"), [this] { return startupRouter(); }, {}},
      },
      services_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new VirtualKeyboardHost(navigator_, store_, this));
  navigator_->replaceAll(QStringLiteral("/"));

  connect(&store_, &LocalStore::changed, this, [this](const QString& key) {
    if (key == QLatin1String("locale")) rebuild();
  });
}

QString ZivoraProApp::language() const { return services_.find<TranslationService>().language(); }

void ZivoraProApp::applyLanguage() { AppTheme::light(language()).install(defaultFont_); }

void ZivoraProApp::go(const QString& route) { navigator_->replaceAll(route); }

QWidget* ZivoraProApp::startupRouter() {
  auto* router = new StartupRouter(services_.find<DatabaseService>(), store_, services_.find<AuthController>());
  // Opening "/" again makes a fresh router, because a start-up controller decides only once.
  connect(router, &StartupRouter::restartRequested, this, [this] { go(QStringLiteral("/")); });
  connect(router, &StartupRouter::databaseSetUpRequested, this, &ZivoraProApp::openDatabaseSetUp);
  connect(router, &StartupRouter::signedIn, this, [this] { go(QStringLiteral("/home")); });
  connect(router, &StartupRouter::signedOut, this, [this] { go(QStringLiteral("/login")); });
  return router;
}

QWidget* ZivoraProApp::dbSetupPage() {
  auto* page = new DbSetupPage(services_.find<DatabaseService>(), store_);
  // Another database makes the earlier start-up decision void, so the way on is through "/" and
  // not back to the page below.
  connect(page, &DbSetupPage::databaseChosen, this, [this] { go(QStringLiteral("/")); });
  connect(page, &DbSetupPage::backRequested, navigator_, &Navigator::pop);
  return page;
}

void ZivoraProApp::openDatabaseSetUp() {
  navigator_->push(QStringLiteral("/db-setup"));
  // Relies on push having made the set-up page the current widget by the time it returns. Only
  // this way in asks for the back button, since only here does a page wait below.
  qobject_cast<DbSetupPage*>(navigator_->currentWidget())->setBackShown(true);
}

QWidget* ZivoraProApp::loginPage() {
  auto* page = new LoginPage(services_.find<AuthController>(), services_.find<DatabaseService>());
  connect(page, &LoginPage::signedIn, this, [this] { go(QStringLiteral("/home")); });
  connect(page, &LoginPage::databaseSetUpRequested, this, &ZivoraProApp::openDatabaseSetUp);
  connect(page, &LoginPage::signedOut, this, [this] { go(QStringLiteral("/login")); });
  return page;
}

QWidget* ZivoraProApp::mainShell() {
  auto* shell = new MainShell(ShellServices::fromContainer(services_), ShellPageFactory(areas(), services_));
  connect(shell, &MainShell::signedOut, this, [this] { go(QStringLiteral("/login")); });
  // The lambda can hold shell as a plain pointer because shell is also the sender: the connection
  // ends with it.
  connect(shell, &MainShell::passwordChangeRequested, this, [this, shell] {
    connect(showChangePasswordDialog(services_.find<AuthController>(), shell), &ChangePasswordDialog::signedOut, this,
            [this] { go(QStringLiteral("/login")); });
  });
  return shell;
}

void ZivoraProApp::rebuild() {
  // The theme comes first, so that widgets rendering their texts again below already have the new
  // font and direction.
  applyLanguage();
  AppBindings::install(services_);
  // Each widget that looks texts up renders them again; everything else keeps its state.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // sendEvent delivers before it returns, so the event can live on the stack; each window passes
    // it on to its child widgets.
    QEvent changed(QEvent::LanguageChange);
    QApplication::sendEvent(window, &changed);
  }
}

}  // namespace zivora::app
