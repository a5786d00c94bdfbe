/*
 * Reporting periods are built from preset names or picked days, then checked for their bounds, day
 * count, label and preceding period. A period is half-open: it includes its start and stops just
 * before its end, so neighbouring periods touch without overlapping. Bounds are local times, so
 * each test pins a time zone before it builds any of them. The last tests use zones with clock
 * changes, where a day may last 23 or 25 hours and still has to count as one.
 */
#include "core/utils/period.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/pinned_time_zone.h"
#include "support/utc_moment.h"

namespace zivora {

// GoogleTest finds this through the namespace of Period, so it has to stay outside the unnamed
// namespace; inside it, failures would not be printed this way. The closing ")" shows that the end
// is excluded.
void PrintTo(const Period& period, std::ostream* out) {
  *out << period.key().toStdString() << " [" << period.start().toString(Qt::ISODate).toStdString() << ", "
       << period.end().toString(Qt::ISODate).toStdString() << ")";
}

namespace {

using test::PinnedTimeZone;
using test::utc;

// The result is in the computer's local time, so the zone has to be pinned before this is called.
QDateTime midnight(int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(0, 0)); }

// Algiers keeps one offset all year, so in these tests a day is always 86 400 seconds and clock
// changes play no part.
class PeriodTest : public ::testing::Test {
 protected:
  PinnedTimeZone zone{"Africa/Algiers"};
};

// "week" is the seven days ending today, not a calendar week: on Friday 1 March 2024 it starts on
// 24 February. "month" and "year" cover the whole calendar unit, days still to come included.
TEST_F(PeriodTest, PresetsCoverTheirDaysHalfOpen) {
  const struct {
    QDate today;
    const char* asked;
    // Differs from `asked` only where the name is unknown or empty, which falls back to the month.
    const char* key;
    QDateTime start;
    QDateTime end;
    int days;
  } cases[] = {
      {QDate(2026, 3, 15), "today", "today", midnight(2026, 3, 15), midnight(2026, 3, 16), 1},
      {QDate(2026, 3, 15), "week", "week", midnight(2026, 3, 9), midnight(2026, 3, 16), 7},
      {QDate(2026, 3, 15), "month", "month", midnight(2026, 3, 1), midnight(2026, 4, 1), 31},
      {QDate(2026, 3, 15), "last_month", "last_month", midnight(2026, 2, 1), midnight(2026, 3, 1), 28},
      {QDate(2026, 3, 15), "year", "year", midnight(2026, 1, 1), midnight(2027, 1, 1), 365},
      {QDate(2026, 3, 15), "trimestre", "month", midnight(2026, 3, 1), midnight(2026, 4, 1), 31},
      {QDate(2026, 3, 15), "", "month", midnight(2026, 3, 1), midnight(2026, 4, 1), 31},
      // Year change both ways.
      {QDate(2026, 1, 10), "last_month", "last_month", midnight(2025, 12, 1), midnight(2026, 1, 1), 31},
      {QDate(2026, 12, 5), "month", "month", midnight(2026, 12, 1), midnight(2027, 1, 1), 31},
      {QDate(2026, 12, 31), "today", "today", midnight(2026, 12, 31), midnight(2027, 1, 1), 1},
      {QDate(2027, 1, 3), "week", "week", midnight(2026, 12, 28), midnight(2027, 1, 4), 7},
      // Month ends and leap years.
      {QDate(2026, 4, 30), "month", "month", midnight(2026, 4, 1), midnight(2026, 5, 1), 30},
      {QDate(2024, 3, 1), "week", "week", midnight(2024, 2, 24), midnight(2024, 3, 2), 7},
      {QDate(2024, 3, 31), "last_month", "last_month", midnight(2024, 2, 1), midnight(2024, 3, 1), 29},
      {QDate(2024, 2, 29), "year", "year", midnight(2024, 1, 1), midnight(2025, 1, 1), 366},
  };
  for (const auto& c : cases) {
    const Period period = Period::preset(QString::fromLatin1(c.asked), c.today);
    const Period expected(QString::fromLatin1(c.key), c.start, c.end);
    EXPECT_EQ(period, expected) << c.asked << " on " << c.today.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(period.days(), c.days) << c.asked << " on " << c.today.toString(Qt::ISODate).toStdString();
  }
}

// The end is the midnight after the last picked day: 3 to 5 March ends at 00:00 on the 6th, three
// days later. Picking one day twice therefore gives one day, not none.
TEST_F(PeriodTest, PickedDaysIncludeBothEnds) {
  EXPECT_EQ(Period::custom(QDate(2026, 3, 3), QDate(2026, 3, 5)),
            Period(QStringLiteral("custom"), midnight(2026, 3, 3), midnight(2026, 3, 6)));
  EXPECT_EQ(Period::custom(QDate(2026, 3, 3), QDate(2026, 3, 3)).days(), 1);
  EXPECT_EQ(Period::custom(QDate(2025, 12, 30), QDate(2026, 1, 2)).days(), 4);
}

// The last day shown is the one before the excluded end: the week ending at 00:00 on 16 March
// reads "15 mars 2026". When first and last day are the same, the date is written once.
TEST_F(PeriodTest, LabelShowsOneDayOrFirstAndLastDay) {
  const QDate today(2026, 3, 15);
  const struct {
    Period period;
    const char* label;
  } cases[] = {
      {Period::preset(QStringLiteral("today"), today), "15 mars 2026"},
      {Period::preset(QStringLiteral("week"), today), "9 mars 2026 \u2192 15 mars 2026"},
      {Period::preset(QStringLiteral("year"), today), "1 janv. 2026 \u2192 31 déc. 2026"},
      {Period::preset(QStringLiteral("last_month"), QDate(2024, 3, 10)), "1 févr. 2024 \u2192 29 févr. 2024"},
      {Period::custom(QDate(2026, 3, 3), QDate(2026, 3, 5)), "3 mars 2026 \u2192 5 mars 2026"},
      {Period::custom(QDate(2026, 8, 1), QDate(2026, 8, 1)), "1 août 2026"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.period.label().toStdString(), c.label);
  }
}

// One second short of two days counts as 1. An end at or before the start also counts as 1, so the
// result is never zero or negative, and 250 000 days are held to 100 000.
TEST_F(PeriodTest, DaysDropTheFractionAndStayWithinBounds) {
  const QDateTime start = midnight(2026, 3, 1);
  const struct {
    QDateTime end;
    int days;
  } cases[] = {
      {start.addSecs(3600), 1},
      {start.addSecs(2 * 86'400 - 1), 1},
      {start.addDays(2), 2},
      {start, 1},
      {start.addDays(-3), 1},
      {start.addDays(100'000), 100'000},
      {start.addDays(250'000), 100'000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Period(QStringLiteral("custom"), start, c.end).days(), c.days) << c.end.toString(Qt::ISODate).toStdString();
  }
}

TEST_F(PeriodTest, ContainsItsStartButNotItsEnd) {
  const Period march = Period::preset(QStringLiteral("month"), QDate(2026, 3, 15));
  EXPECT_TRUE(march.contains(midnight(2026, 3, 1)));
  // The last millisecond of March is still inside, which leaves no gap before April.
  EXPECT_TRUE(march.contains(midnight(2026, 4, 1).addMSecs(-1)));
  EXPECT_FALSE(march.contains(midnight(2026, 4, 1)));
  EXPECT_FALSE(march.contains(midnight(2026, 3, 1).addMSecs(-1)));
}

// The step back is a number of days, not a calendar unit: March has 31, so its previous period
// starts on 29 January, 28 days of February and 3 of January earlier.
TEST_F(PeriodTest, PreviousHasTheSameLengthAndEndsAtTheStart) {
  const QDate today(2026, 3, 15);
  const struct {
    Period period;
    QDateTime start;
  } cases[] = {
      {Period::preset(QStringLiteral("month"), today), midnight(2026, 1, 29)},
      {Period::preset(QStringLiteral("today"), today), midnight(2026, 3, 14)},
      {Period::preset(QStringLiteral("week"), today), midnight(2026, 3, 2)},
      // 365 days back from 2025 lands on 2 January of leap year 2024.
      {Period::preset(QStringLiteral("year"), QDate(2025, 6, 1)), midnight(2024, 1, 2)},
      {Period::custom(QDate(2026, 1, 1), QDate(2026, 1, 3)), midnight(2025, 12, 29)},
  };
  for (const auto& c : cases) {
    const Period previous = c.period.previous();
    // The previous period ends exactly where the given one starts, so no moment is counted in both
    // or lost between them.
    EXPECT_EQ(previous, Period(QStringLiteral("previous"), c.start, c.period.start()));
  }
}

// Where clocks change for daylight saving, a day is still a calendar day: bounds stay on
// midnight and a month keeps its number of days.
TEST(PeriodDaylightSaving, CountsCalendarDaysAcrossClockChanges) {
  // Paris loses an hour on 29 March 2026, so March lasts 743 hours. Dividing that by 24 and
  // dropping the fraction would give 30 days instead of 31.
  const PinnedTimeZone zone("Europe/Paris");
  EXPECT_EQ(Period::preset(QStringLiteral("week"), QDate(2026, 3, 31)),
            Period(QStringLiteral("week"), midnight(2026, 3, 25), midnight(2026, 4, 1)));
  EXPECT_EQ(Period::preset(QStringLiteral("month"), QDate(2026, 3, 31)).days(), 31);
  EXPECT_EQ(Period::preset(QStringLiteral("month"), QDate(2026, 10, 2)).days(), 31);
  // April's 30 days are stepped back on the calendar. Going back 720 hours instead would cross the
  // clock change and land at 23:00 on 1 March.
  EXPECT_EQ(Period::preset(QStringLiteral("month"), QDate(2026, 4, 2)).previous().start(), midnight(2026, 3, 2));
  EXPECT_EQ(Period::preset(QStringLiteral("week"), QDate(2026, 3, 31)).label().toStdString(),
            "25 mars 2026 \u2192 31 mars 2026");
}

// Where the clock skips midnight or reads it twice, a day still runs from the first moment of its date to the first
// moment of the next, and counts one.
TEST(PeriodDaylightSaving, DaysRunFromTheFirstMomentOfTheirDate) {
  const struct {
    const char* zone;
    const char* key;  // a preset on `first`, or "custom" from `first` to `last`
    QDate first;
    // Read for "custom" only; the preset rows leave it as a null date.
    QDate last;
    QDateTime start;
    QDateTime end;
    int days;
    // In UTC, as are `start` and `end`.
    QDateTime previousStart;
  } cases[] = {
      // Santiago jumps from 00:00 to 01:00 on 6 September.
      {"America/Santiago", "custom", QDate(2026, 9, 5), QDate(2026, 9, 5), utc(2026, 9, 5, 4), utc(2026, 9, 6, 4), 1,
       utc(2026, 9, 4, 4)},
      {"America/Santiago", "custom", QDate(2026, 9, 6), QDate(2026, 9, 8), utc(2026, 9, 6, 4), utc(2026, 9, 9, 3), 3,
       utc(2026, 9, 3, 4)},
      {"America/Santiago", "custom", QDate(2026, 9, 7), QDate(2026, 9, 7), utc(2026, 9, 7, 3), utc(2026, 9, 8, 3), 1,
       utc(2026, 9, 6, 4)},
      // Beirut skips midnight on 29 March.
      {"Asia/Beirut", "today", QDate(2026, 3, 29), {}, utc(2026, 3, 28, 22), utc(2026, 3, 29, 21), 1,
       utc(2026, 3, 27, 22)},
      // Havana reads 00:00 twice on 1 November, a day of 25 hours.
      {"America/Havana", "today", QDate(2026, 11, 1), {}, utc(2026, 11, 1, 4), utc(2026, 11, 2, 5), 1,
       utc(2026, 10, 31, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.key + " " + c.first.toString(Qt::ISODate).toStdString());
    // Pinned before the period is built, because its bounds are worked out in the local zone. The
    // pin lasts for one pass of the loop.
    const PinnedTimeZone zone(c.zone);
    const QString key = QString::fromLatin1(c.key);
    const Period period = key == QLatin1String("custom") ? Period::custom(c.first, c.last) : Period::preset(key, c.first);
    // Compared in UTC because a local 00:00 may not exist or may name two moments. Santiago's 6 to
    // 8 September runs from 04:00 to 03:00 UTC, 71 hours that must still count as three days.
    EXPECT_EQ(period.start().toUTC(), c.start);
    EXPECT_EQ(period.end().toUTC(), c.end);
    EXPECT_EQ(period.days(), c.days);
    EXPECT_EQ(period.previous().start().toUTC(), c.previousStart);
  }
}

}  // namespace
}  // namespace zivora
