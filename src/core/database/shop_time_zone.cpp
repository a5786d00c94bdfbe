#include "core/database/shop_time_zone.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "core/database/stored_forms.h"
#include "core/utils/day_start.h"

namespace zivora {

ShopTimeZone::ShopTimeZone(QTimeZone zone, std::vector<Earlier> earlier)
    : zone_(std::move(zone)), earlier_(std::move(earlier)) {}

const QTimeZone& ShopTimeZone::zoneAt(const QDateTime& moment) const {
  const auto kept = std::ranges::find_if(earlier_, [&](const Earlier& earlier) { return moment < earlier.until; });
  return kept == earlier_.end() ? zone_ : kept->zone;
}

ShopTimeZone::Day ShopTimeZone::day(QDate date) const {
  Day day{date, {}};
  // Each zone's reading of the date, within the time that zone was in force.
  const auto add = [&](const QTimeZone& zone, const QDateTime& since, const QDateTime& until) {
    QDateTime from = firstMomentOf(date, zone);
    QDateTime to = firstMomentOf(date.addDays(1), zone);
    if (since.isValid() && since > from) from = since;
    if (until.isValid() && until < to) to = until;
    if (from >= to) return;
    if (!day.spans.empty() && day.spans.back().to == from) {
      day.spans.back().to = to;
    } else {
      day.spans.push_back({from, to});
    }
  };
  QDateTime since;
  for (const Earlier& earlier : earlier_) {
    add(earlier.zone, since, earlier.until);
    since = earlier.until;
  }
  add(zone_, since, QDateTime());
  return day;
}

QDateTime ShopTimeZone::nextDateAfter(const QDateTime& moment) const {
  for (const Span& span : dayOf(moment).spans) {
    if (span.from <= moment && moment < span.to) return span.to;
  }
  return firstMomentOf(dateOf(moment).addDays(1), zoneAt(moment));
}

ShopTimeZone ShopTimeZone::changedTo(const QTimeZone& zone, const QDateTime& at) const {
  if (zone == zone_) return *this;
  std::vector<Earlier> earlier = earlier_;
  // A clock behind the one that made the last change leaves the zone in force since then no time at all.
  earlier.push_back({zone_, earlier.empty() ? at : std::max(at, earlier.back().until)});
  return ShopTimeZone(zone, std::move(earlier));
}

QString ShopTimeZone::earlierText(const std::vector<Earlier>& earlier) {
  QJsonArray entries;
  for (const Earlier& entry : earlier) {
    entries.append(QJsonObject{{QStringLiteral("zone"), QString::fromUtf8(entry.zone.id())},
                               {QStringLiteral("until"), storedSeconds(entry.until)}});
  }
  return QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

std::vector<ShopTimeZone::Earlier> ShopTimeZone::earlierFromText(const QString& text) {
  std::vector<Earlier> earlier;
  // An entry this computer cannot read is left out: its moments count in the zone kept after it.
  for (const QJsonValue& value : QJsonDocument::fromJson(text.toUtf8()).array()) {
    const QJsonObject entry = value.toObject();
    const QTimeZone zone(entry.value(QStringLiteral("zone")).toString().toUtf8());
    const QJsonValue until = entry.value(QStringLiteral("until"));
    if (!zone.isValid() || !until.isDouble()) continue;
    const QDateTime end = dateTimeFromStoredSeconds(qint64(until.toDouble()));
    if (!earlier.empty() && end < earlier.back().until) continue;
    earlier.push_back({zone, end});
  }
  return earlier;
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
