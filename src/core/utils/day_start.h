// Where a date begins: a day runs from the first moment of its date to the first moment of the next, whatever the
// clock does at midnight.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

namespace zivora {

// The first moment whose reading in `zone` falls on `date`: its midnight; where the clock jumps over midnight, the
// moment it jumps; where midnight comes twice (clocks put back to 00:00), the first of the two. A date the zone skips
// altogether begins where the next one does. A zone that does not name a valid zone counts as UTC.
QDateTime firstMomentOf(QDate date, const QTimeZone& zone);
// The same in this computer's time zone, as a local time.
QDateTime firstMomentOf(QDate date);

}  // namespace zivora
