/*
 * Builds the brand line, reading the year afresh at each call.
 */
#include "config/app_constants.h"

#include <QDate>

namespace zivora {

QString AppConstants::copyright() { return QStringLiteral("© %1 %2").arg(QDate::currentDate().year()).arg(makerName); }

}  // namespace zivora
