/*
 * Builds ranges of local days and derives their label, length and preceding span. Presets and
 * picked days go through daysFrom(), which takes the date after the last day, because the end of a
 * range is excluded. label() therefore steps back one day to name the last one.
 */
#include "core/utils/period.h"

#include <algorithm>
#include <utility>

#include "core/utils/day_start.h"
#include "core/utils/french_formats.h"

namespace zivora {
namespace {

// The local days from `first` up to `next`, excluded.
Period daysFrom(QString key, QDate first, QDate next) {
  return {std::move(key), firstMomentOf(first), firstMomentOf(next)};
}

}  // namespace

Period::Period(QString key, QDateTime start, QDateTime end)
    : key_(std::move(key)), start_(std::move(start)), end_(std::move(end)) {}

Period Period::preset(const QString& key) { return preset(key, QDate::currentDate()); }

Period Period::preset(const QString& key, QDate today) {
  const QDate monthStart(today.year(), today.month(), 1);
  const QDate yearStart(today.year(), 1, 1);
  if (key == QLatin1String("today")) {
    return daysFrom(key, today, today.addDays(1));
  }
  if (key == QLatin1String("week")) {
    // Six days back plus today make seven: on 15 March the range runs from 9 March up to 16 March,
    // excluded.
    return daysFrom(key, today.addDays(-6), today.addDays(1));
  }
  if (key == QLatin1String("last_month")) {
    // Starting from the first of the month, a step back always lands on a first, and from January
    // it reaches December of the year before.
    return daysFrom(key, monthStart.addMonths(-1), monthStart);
  }
  if (key == QLatin1String("year")) {
    return daysFrom(key, yearStart, yearStart.addYears(1));
  }
  return daysFrom(QStringLiteral("month"), monthStart, monthStart.addMonths(1));
}

Period Period::custom(QDate first, QDate last) { return daysFrom(QStringLiteral("custom"), first, last.addDays(1)); }

QString Period::label() const {
  const QDate last = end_.date().addDays(-1);
  if (start_.date() == last) {
    return formatDate(last);
  }
  return formatDate(start_.date()) + QStringLiteral(" \u2192 ") + formatDate(last);
}

int Period::days() const {
  const qint64 whole = start_.date().daysTo(end_.date());
  // An empty or reversed range counts as 1, so previous() always goes back at least one day.
  return static_cast<int>(std::clamp<qint64>(whole, 1, 100'000));
}

bool Period::contains(const QDateTime& moment) const { return start_ <= moment && moment < end_; }

Period Period::previous() const {
  // Ends exactly at this start, leaving neither gap nor overlap: seven days from 9 March give 2
  // March up to 9 March.
  return {QStringLiteral("previous"), firstMomentOf(start_.date().addDays(-days())), start_};
}

}  // namespace zivora
