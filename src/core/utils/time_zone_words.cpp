/*
 * Builds a zone's on-screen name in layers: the offset alone, then the place in front of it, then
 * the guillemets around both.
 */
#include "core/utils/time_zone_words.h"

#include <cstdlib>

#include "core/utils/french_formats.h"
#include "core/utils/time_zone_place.h"

namespace zivora {

QString timeZoneOffset(const QTimeZone& zone, const QDateTime& at) {
  const int seconds = zone.offsetFromUtc(at);
  // The sign is written apart, so the division works on a positive number: -12600 s gives 210
  // minutes, then "UTC-03:30". Seconds short of a whole minute are dropped.
  const int minutes = std::abs(seconds) / 60;
  return QStringLiteral("UTC") + QChar(seconds < 0 ? u'-' : u'+') +
         QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString timeZoneInWords(const QTimeZone& zone, const QDateTime& at) {
  return timeZoneInWords(TimeZonePlace::of(zone), zone, at);
}

QString quotedTimeZone(const QTimeZone& zone, const QDateTime& at) {
  return inGuillemets(timeZoneInWords(zone, at));
}

QString timeZoneInWords(const TimeZonePlace& place, const QTimeZone& zone, const QDateTime& at) {
  const QString offset = timeZoneOffset(zone, at);
  if (!place.isPlace()) return offset;
  // Both values go into one arg() call, so a "%" in a name is not taken for a placeholder.
  if (place.country.isEmpty() || place.country == place.city) return QStringLiteral("%1 (%2)").arg(place.city, offset);
  return QStringLiteral("%1, %2 (%3)").arg(place.city, place.country, offset);
}

}  // namespace zivora
