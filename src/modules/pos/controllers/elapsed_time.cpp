/*
 * Writes the span between two moments in whole minutes, dropping spare seconds: 3599 s read "59
 * min" and 7500 s read "2 h 05".
 */
#include "modules/pos/controllers/elapsed_time.h"

#include <algorithm>

namespace zivora::app {

QString ElapsedTime::since(const QDateTime& moment, const QDateTime& now) {
  const qint64 minutes = std::max<qint64>(0, moment.secsTo(now) / 60);
  if (minutes < 60) return QStringLiteral("%1 min").arg(minutes);
  return QStringLiteral("%1 h %2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace zivora::app
