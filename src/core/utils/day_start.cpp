#include "core/utils/day_start.h"

#include <optional>
#include <vector>

namespace zivora {

QDateTime firstMomentOf(QDate date, const QTimeZone& zone) {
  if (!zone.isValid()) return date.startOfDay(QTimeZone::utc());
  // The first moment is midnight read at the offset in force then, or a change of the clock that jumps past
  // midnight; offsets stay within a day of UTC, so the changes two days either side hold every candidate.
  const QDateTime midnightUtc(date, QTime(0, 0), QTimeZone::utc());
  const QDateTime from = midnightUtc.addDays(-2);
  const QTimeZone::OffsetDataList changes = zone.transitions(from, midnightUtc.addDays(2));
  std::vector<QDateTime> candidates{midnightUtc.addSecs(-zone.offsetFromUtc(from))};
  for (const QTimeZone::OffsetData& change : changes) {
    candidates.push_back(change.atUtc);
    candidates.push_back(midnightUtc.addSecs(-change.offsetFromUtc));
  }
  std::optional<QDateTime> first;
  for (const QDateTime& candidate : candidates) {
    if (candidate.toTimeZone(zone).date() == date && (!first || candidate < *first)) first = candidate;
  }
  if (!first) return firstMomentOf(date.addDays(1), zone);
  return first->toTimeZone(zone);
}

QDateTime firstMomentOf(QDate date) {
  const QTimeZone zone = QTimeZone::systemTimeZone();
  if (!zone.isValid()) return date.startOfDay();
  return firstMomentOf(date, zone).toLocalTime();
}

}  // namespace zivora
