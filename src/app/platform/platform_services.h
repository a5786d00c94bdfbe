// Registers the platform's printing, screen, link-opening and window services in the service container.
#pragma once

class QWidget;

namespace zivora {

class ServiceContainer;

namespace app {

// Under their interfaces (SystemPrinters, ScreenInfo, UrlLauncher, AlertSound, WindowManager); the window
// manager acts on `mainWindow`.
void registerPlatformServices(ServiceContainer& services, QWidget& mainWindow);

}  // namespace app
}  // namespace zivora
