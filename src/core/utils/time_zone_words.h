// How a time zone is named on screen, as the lists of time zones of a computer's settings name it.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace zivora {

// "UTC+02:00": the zone's offset at `at`.
QString timeZoneOffset(const QTimeZone& zone, const QDateTime& at);
// "Paris (UTC+02:00)": the place the zone is named after, when it is named after one, and its offset at `at`;
// "UTC-03:00" for a zone named by its offset alone.
QString timeZoneInWords(const QTimeZone& zone, const QDateTime& at);

}  // namespace zivora
