#include "core/database/shop_time_zone.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "core/database/stored_forms.h"
#include "core/utils/day_start.h"

namespace zivora {

namespace {

// Constants, not strings made at start: a zone may be read before this file's statics are made.
constexpr QLatin1String kZone("zone");
constexpr QLatin1String kUntil("until");

// The entries of the list kept as JSON values; none when the text is not a list.
std::optional<QJsonArray> entriesOf(const QString& text) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
  return document.array();
}

// The earlier zones this computer can read, oldest first.
std::vector<ShopTimeZone::Earlier> readableEarlier(const QString& text) {
  std::vector<ShopTimeZone::Earlier> earlier;
  for (const QJsonValue& value : entriesOf(text).value_or(QJsonArray())) {
    const QJsonObject entry = value.toObject();
    const QTimeZone zone(entry.value(kZone).toString().toUtf8());
    const QJsonValue until = entry.value(kUntil);
    if (!zone.isValid() || !until.isDouble()) continue;
    const QDateTime end = dateTimeFromStoredSeconds(qint64(until.toDouble()));
    if (!earlier.empty() && end < earlier.back().until) continue;
    earlier.push_back({zone, end});
  }
  return earlier;
}

}  // namespace

ShopTimeZone::Kept ShopTimeZone::Kept::in(const QHash<QString, QString>& settings) {
  Kept kept;
  if (settings.contains(settingKey)) kept.zone = settings.value(settingKey);
  if (settings.contains(earlierKey)) kept.earlier = settings.value(earlierKey);
  return kept;
}

ShopTimeZone::ShopTimeZone(const QTimeZone& zone) : ShopTimeZone(zone, {}, {QString::fromUtf8(zone.id()), {}}) {}

ShopTimeZone::ShopTimeZone(QTimeZone zone, std::vector<Earlier> earlier, Kept kept)
    : zone_(std::move(zone)),
      history_([&earlier] {
        auto history = std::make_shared<History>();
        history->earlier = std::move(earlier);
        return history;
      }()),
      kept_(std::move(kept)),
      keptEarlierBytes_(kept_.earlier ? kept_.earlier->toUtf8().size() : -1) {}

ShopTimeZone ShopTimeZone::read(Kept kept, const QTimeZone& fallback) {
  const QTimeZone named(kept.zone.value_or(QString()).toUtf8());
  std::vector<Earlier> earlier = readableEarlier(kept.earlier.value_or(QString()));
  return ShopTimeZone(named.isValid() ? named : fallback, std::move(earlier), std::move(kept));
}

bool ShopTimeZone::knowsKeptZone() const { return kept_.zone && QTimeZone(kept_.zone->toUtf8()).isValid(); }

const QTimeZone& ShopTimeZone::zoneAt(const QDateTime& moment) const {
  const auto kept = std::ranges::upper_bound(history_->earlier, moment, {}, &Earlier::until);
  return kept == history_->earlier.end() ? zone_ : kept->zone;
}

ShopTimeZone::Day ShopTimeZone::day(QDate date) const {
  {
    const std::lock_guard lock(history_->mutex);
    if (history_->lastDay && history_->lastDay->date == date) return *history_->lastDay;
  }
  Day reckoned = reckonDay(date);
  const std::lock_guard lock(history_->mutex);
  history_->lastDay = reckoned;
  return reckoned;
}

ShopTimeZone::Day ShopTimeZone::reckonDay(QDate date) const {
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
  // Offsets stay within a day of UTC: only the zones in force from the day before the date to the day after it can
  // read it, however many the shop has left.
  const QDateTime after = QDateTime(date, QTime(0, 0), QTimeZone::utc()).addDays(-1);
  const QDateTime before = QDateTime(date, QTime(0, 0), QTimeZone::utc()).addDays(2);
  const std::vector<Earlier>& earlier = history_->earlier;
  auto entry = std::ranges::upper_bound(earlier, after, {}, &Earlier::until);
  QDateTime since = entry == earlier.begin() ? QDateTime() : std::prev(entry)->until;
  for (; entry != earlier.end() && (!since.isValid() || since < before); ++entry) {
    add(entry->zone, since, entry->until);
    since = entry->until;
  }
  if (!since.isValid() || since < before) add(zone_, since, QDateTime());
  return day;
}

QDateTime ShopTimeZone::nextDateAfter(const QDateTime& moment) const {
  for (const Span& span : dayOf(moment).spans) {
    if (span.from <= moment && moment < span.to) return span.to;
  }
  return firstMomentOf(dateOf(moment).addDays(1), zoneAt(moment));
}

std::optional<ShopTimeZone> ShopTimeZone::changedTo(const QTimeZone& zone, const QDateTime& at) const {
  const QString stored = kept_.earlier.value_or(QString()).trimmed();
  const std::optional<QJsonArray> entries = stored.isEmpty() ? QJsonArray() : entriesOf(stored);
  if (!entries) return std::nullopt;
  // A clock behind the one that made the last change leaves the zone in force since then no time at all.
  qint64 until = storedSeconds(at);
  for (const QJsonValue& entry : *entries) {
    const QJsonValue left = entry.toObject().value(kUntil);
    if (left.isDouble()) until = std::max(until, qint64(left.toDouble()));
  }
  const QJsonObject added{{kZone, kept_.zone.value_or(QString::fromUtf8(zone_.id()))}, {kUntil, until}};
  const QString entry = QString::fromUtf8(QJsonDocument(QJsonArray{added}).toJson(QJsonDocument::Compact)).mid(1);
  // The entries kept go on as they are written, whether this computer can read them or not.
  const QString earlier = entries->isEmpty() ? u'[' + entry : stored.chopped(1) + u',' + entry;
  return read({QString::fromUtf8(zone.id()), earlier}, zone);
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
