/*
 * Passes the URL to Qt's desktop services and returns their answer.
 */
#include "app/platform/qt_url_launcher.h"

#include <QDesktopServices>

namespace zivora::app {

bool QtUrlLauncher::open(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace zivora::app
