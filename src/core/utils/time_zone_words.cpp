#include "core/utils/time_zone_words.h"

#include <cstdlib>

namespace zivora {

QString timeZoneOffset(const QTimeZone& zone, const QDateTime& at) {
  const int seconds = zone.offsetFromUtc(at);
  const int minutes = std::abs(seconds) / 60;
  return QStringLiteral("UTC") + QChar(seconds < 0 ? u'-' : u'+') +
         QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString timeZoneInWords(const QTimeZone& zone, const QDateTime& at) {
  const QString id = QString::fromUtf8(zone.id());
  const QString place = id.section(u'/', -1).replace(u'_', u' ');
  const bool named = id.contains(u'/') && !id.startsWith(QLatin1String("Etc/"));
  const QString offset = timeZoneOffset(zone, at);
  return named ? QStringLiteral("%1 (%2)").arg(place, offset) : offset;
}

}  // namespace zivora
