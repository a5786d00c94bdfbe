// How a time zone is named on screen: in French, after the place whose time it keeps, with its offset.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace zivora {

struct TimeZonePlace;

// "UTC+02:00": the zone's offset at `at`.
QString timeZoneOffset(const QTimeZone& zone, const QDateTime& at);
// "Alger, Algérie (UTC+01:00)": the zone's city and country (TimeZonePlace), once when they are one name
// ("Singapour (UTC+08:00)"), and its offset at `at`; "UTC-03:00" for a zone named after no place.
QString timeZoneInWords(const QTimeZone& zone, const QDateTime& at);
// The same for a place already looked up.
QString timeZoneInWords(const TimeZonePlace& place, const QTimeZone& zone, const QDateTime& at);
// "« Alger, Algérie (UTC+01:00) »", as a sentence names the zone (inGuillemets).
QString quotedTimeZone(const QTimeZone& zone, const QDateTime& at);

}  // namespace zivora
