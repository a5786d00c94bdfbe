/*
 * Starts the program: prepares the process, builds the main window and its services, runs the
 * event loop and hands over to ProgramExit. A failure while building is logged and skips the loop,
 * but still goes through ProgramExit. The order of declarations matters, since C++ destroys the
 * objects in reverse.
 */
#include <QApplication>
#include <memory>

#include "app/main_window.h"
#include "app/platform/platform_services.h"
#include "app/program_exit.h"
#include "app/zivora_pro_app.h"
#include "config/app_constants.h"
#include "core/services/local_store.h"
#include "core/services/platform_paths.h"
#include "core/services/service_container.h"
#include "core/utils/local_time_zone.h"
#include "host/first_frame_marker.h"

#ifdef Q_OS_WIN
#include "host/platform/windows/com_apartment.h"
#include "host/platform/windows/title_bar_theme.h"
#include "host/platform/windows/windows_console.h"
#endif

int main(int argc, char* argv[]) {
  zivora::readLocalTimeZoneOnce();
#ifdef Q_OS_WIN
  zivora::host::attachConsole();
  // Declared before the application, so COM is released only after Qt's objects are gone.
  const zivora::host::ComApartment com;
#endif
  // The arguments go to Qt only; the application reads none of its own.
  QApplication application(argc, argv);
  QApplication::setOrganizationName(zivora::AppConstants::makerName);
  QApplication::setApplicationName(zivora::AppConstants::appName);

  auto& services = zivora::ServiceContainer::instance();
  // Stays 1 unless the event loop runs and returns its own code.
  int exitCode = 1;
  {
    // The inner block destroys the window while the QApplication it needs still exists.
    zivora::app::MainWindow window;
    zivora::host::FirstFrameMarker marker;
    try {
      services.putPermanent<zivora::LocalStore>(
          [] { return std::make_unique<zivora::LocalStore>(zivora::PlatformPaths::applicationSupportFolder()); });
      zivora::app::registerPlatformServices(services, window);
      window.setCentralWidget(new zivora::app::ZivoraProApp);
      // Asking for the id makes Qt create the native window, without which windowHandle() below
      // would be null.
      window.winId();
    } catch (const std::exception& failure) {
      qCritical().noquote() << "[HOST] The main window cannot be created:" << failure.what();
    }
    if (window.centralWidget() && window.windowHandle()) {
#ifdef Q_OS_WIN
      const zivora::host::TitleBarTheme titleBar(window);
#endif
      if (qEnvironmentVariableIsSet("ZIVORA_STARTUP_MARKER")) window.installEventFilter(&marker);
      window.show();
      exitCode = QApplication::exec();
    }
    // Runs while the window still exists, as the services were registered with it.
    zivora::app::ProgramExit::finish(services, exitCode);
  }
  return exitCode;
}
