#include "core/database/shop_time_zone.h"

#include <algorithm>
#include <vector>

namespace zivora {

QDateTime ShopTimeZone::midnightOf(const QDateTime& moment, const QTimeZone& zone) {
  return moment.toTimeZone(zone).date().startOfDay(zone);
}

bool ShopTimeZone::readSameHours(const QTimeZone& one, const QTimeZone& other, const QDateTime& from) {
  if (one == other) return true;
  // Between two changes of either zone's clock both keep their offsets.
  const QDateTime until = from.addYears(1);
  std::vector<QDateTime> moments{from};
  for (const QTimeZone* zone : {&one, &other}) {
    for (const QTimeZone::OffsetData& change : zone->transitions(from, until)) moments.push_back(change.atUtc);
  }
  return std::ranges::all_of(
      moments, [&](const QDateTime& moment) { return one.offsetFromUtc(moment) == other.offsetFromUtc(moment); });
}

}  // namespace zivora
