/*
 * Reads the primary screen through Qt, and gives a default Display when there is none.
 */
#include "app/platform/qt_screen_info.h"

#include <QGuiApplication>
#include <QScreen>

namespace zivora::app {

ScreenInfo::Display QtScreenInfo::primaryDisplay() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return {screen->geometry(), screen->devicePixelRatio()};
}

}  // namespace zivora::app
