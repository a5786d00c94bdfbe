/*
 * Registers a factory for each platform implementation under the interface that callers ask for.
 */
#include "app/platform/platform_services.h"

#include "app/platform/qt_screen_info.h"
#include "app/platform/qt_system_printers.h"
#include "app/platform/qt_url_launcher.h"
#include "app/platform/qt_window_manager.h"
#include "app/platform/system_alert_sound.h"
#include "core/services/service_container.h"

namespace zivora::app {

void registerPlatformServices(ServiceContainer& services, QWidget& mainWindow) {
  services.putPermanent<SystemPrinters>([] { return std::make_unique<QtSystemPrinters>(); });
  services.putPermanent<ScreenInfo>([] { return std::make_unique<QtScreenInfo>(); });
  services.putPermanent<UrlLauncher>([] { return std::make_unique<QtUrlLauncher>(); });
  services.putPermanent<AlertSound>([] { return std::make_unique<SystemAlertSound>(); });
  // The factory holds a reference to the window, so the window must still exist when the factory
  // runs; the manager it makes then follows the window through a QPointer.
  services.putPermanent<WindowManager>([&mainWindow] { return std::make_unique<QtWindowManager>(mainWindow); });
}

}  // namespace zivora::app
