/*
 * On Linux, names /etc/localtime in TZ and applies it with tzset(); a TZ already set, even empty,
 * is kept.
 */
#include "core/utils/local_time_zone.h"

#include <QFileInfo>
#include <QtGlobal>
#include <ctime>

namespace zivora {

void readLocalTimeZoneOnce() {
#ifdef Q_OS_LINUX
  if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime"))) return;
  qputenv("TZ", ":/etc/localtime");
  tzset();
#endif
}

}  // namespace zivora
