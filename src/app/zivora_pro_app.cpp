#include "app/zivora_pro_app.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QVBoxLayout>

#include "app/app_bindings.h"
#include "app/main_shell.h"
#include "app/navigator.h"
#include "app/service_container.h"
#include "app/startup_router.h"
#include "config/app_theme.h"
#include "core/services/local_store.h"
#include "core/services/picture_loader.h"
#include "core/translations/translation_service.h"
#include "modules/auth/views/login_page.h"
#include "modules/db_setup/views/db_setup_page.h"
#include "widgets/keyboard/virtual_keyboard_host.h"

namespace zivora::app {

ZivoraProApp::ZivoraProApp(QWidget* parent)
    : QWidget(parent),
      services_(ServiceContainer::instance()),
      store_(services_.find<LocalStore>()),
      defaultFont_(QFontDatabase::systemFont(QFontDatabase::GeneralFont)) {
  services_.putPermanent<TranslationService>([this] { return std::make_unique<TranslationService>(store_); });
  services_.putPermanent<PictureLoader>(
      [] { return std::make_unique<PictureLoader>(PictureLoader::defaultCacheFolder()); });
  applyLanguage();
  AppBindings::install(services_);

  navigator_ = new Navigator(
      {
          {QStringLiteral("/db-setup"), [] { return new DbSetupPage; }, {}},
          {QStringLiteral("/login"), [] { return new LoginPage; }, {}},
          {QStringLiteral("/home"), [] { return new MainShell; }, [this] { AppBindings::install(services_); }},
          {QStringLiteral("/"), [] { return new StartupRouter; }, {}},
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

void ZivoraProApp::applyLanguage() {
  const AppTheme theme = AppTheme::light(language());
  QApplication::setPalette(theme.palette);
  QApplication::setFont(theme.font(defaultFont_));
  // The style sheet fixes the font of every widget it has polished; polishing them all again
  // gives the widgets on screen the new face with their own sizes and weights.
  qApp->setStyleSheet(theme.styleSheet);
  QApplication::setLayoutDirection(theme.layoutDirection);
}

void ZivoraProApp::rebuild() {
  applyLanguage();
  AppBindings::install(services_);
  // Each widget that looks texts up renders them again; everything else keeps its state.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    QEvent changed(QEvent::LanguageChange);
    QApplication::sendEvent(window, &changed);
  }
}

}  // namespace zivora::app
