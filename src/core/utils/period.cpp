#include "core/utils/period.h"

#include <QTimeZone>
#include <algorithm>
#include <utility>

#include "core/utils/french_formats.h"

namespace zivora {
namespace {

QDateTime midnight(QDate day) { return QDateTime(day, QTime(0, 0)); }

// The local reading of a moment taken as if it were UTC: differences between such readings
// count wall-clock time, which daylight-saving changes do not stretch or shrink.
QDateTime wallClock(const QDateTime& moment) { return QDateTime(moment.date(), moment.time(), QTimeZone::utc()); }

QDateTime fromWallClock(const QDateTime& reading) { return QDateTime(reading.date(), reading.time()); }

}  // namespace

Period::Period(QString key, QDateTime start, QDateTime end)
    : key_(std::move(key)), start_(std::move(start)), end_(std::move(end)) {}

Period Period::preset(const QString& key) { return preset(key, QDate::currentDate()); }

Period Period::preset(const QString& key, QDate today) {
  const QDate monthStart(today.year(), today.month(), 1);
  const QDate yearStart(today.year(), 1, 1);
  if (key == QLatin1String("today")) {
    return {key, midnight(today), midnight(today.addDays(1))};
  }
  if (key == QLatin1String("week")) {
    return {key, midnight(today.addDays(-6)), midnight(today.addDays(1))};
  }
  if (key == QLatin1String("last_month")) {
    return {key, midnight(monthStart.addMonths(-1)), midnight(monthStart)};
  }
  if (key == QLatin1String("year")) {
    return {key, midnight(yearStart), midnight(yearStart.addYears(1))};
  }
  return {QStringLiteral("month"), midnight(monthStart), midnight(monthStart.addMonths(1))};
}

Period Period::custom(QDate first, QDate last) {
  return {QStringLiteral("custom"), midnight(first), midnight(last.addDays(1))};
}

QString Period::label() const {
  const QDate last = end_.date().addDays(-1);
  if (start_.date() == last) {
    return formatDate(last);
  }
  return formatDate(start_.date()) + QStringLiteral(" \u2192 ") + formatDate(last);
}

int Period::days() const {
  constexpr qint64 msecsPerDay = 86'400'000;
  const qint64 whole = wallClock(start_).msecsTo(wallClock(end_)) / msecsPerDay;
  return static_cast<int>(std::clamp<qint64>(whole, 1, 100'000));
}

bool Period::contains(const QDateTime& moment) const { return start_ <= moment && moment < end_; }

Period Period::previous() const {
  const qint64 length = wallClock(start_).msecsTo(wallClock(end_));
  return {QStringLiteral("previous"), fromWallClock(wallClock(start_).addMSecs(-length)), start_};
}

}  // namespace zivora
