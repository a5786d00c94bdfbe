/*
 * The first moment of a date is looked up in zones where midnight is ordinary, skipped or
 * repeated, and compared with a moment known in UTC. One test passes the zone explicitly; the
 * other pins the computer's own zone and expects the same moments as local times.
 */
#include "core/utils/day_start.h"

#include <gtest/gtest.h>

#include "support/pinned_time_zone.h"
#include "support/utc_moment.h"

namespace zivora {
namespace {

using test::utc;

// Days whose midnight the clock keeps, skips or reads twice, in zones east and west of UTC.
TEST(DayStartTest, ADayBeginsAtTheFirstMomentOfItsDate) {
  const struct {
    const char* zone;
    QDate date;
    // Given in UTC: Algiers is one hour ahead, so its 9 July begins at 23:00 on the 8th.
    QDateTime first;
    const char* why;
  } cases[] = {
      {"Africa/Algiers", QDate(2026, 7, 9), utc(2026, 7, 8, 23), "an ordinary midnight"},
      {"Pacific/Kiritimati", QDate(2026, 12, 17), utc(2026, 12, 16, 10), "fourteen hours ahead of UTC"},
      {"America/St_Johns", QDate(2026, 12, 17), utc(2026, 12, 17, 3, 30), "a half-hour offset"},
      {"America/Santiago", QDate(2026, 9, 5), utc(2026, 9, 5, 4), "the day before midnight is skipped"},
      {"America/Santiago", QDate(2026, 9, 6), utc(2026, 9, 6, 4), "midnight skipped: the day starts at 01:00"},
      {"Asia/Beirut", QDate(2026, 3, 29), utc(2026, 3, 28, 22), "midnight skipped in spring"},
      {"Africa/Cairo", QDate(2026, 4, 24), utc(2026, 4, 23, 22), "midnight skipped on a Friday"},
      {"America/Havana", QDate(2026, 11, 1), utc(2026, 11, 1, 4), "00:00 comes twice: the first"},
      {"America/Havana", QDate(2026, 11, 2), utc(2026, 11, 2, 5), "the day after, in winter time"},
      {"Atlantic/Azores", QDate(2026, 10, 25), utc(2026, 10, 25, 0), "00:00 comes twice: the first"},
      {"Pacific/Apia", QDate(2011, 12, 30), utc(2011, 12, 30, 10), "a skipped date begins where the next does"},
  };
  for (const auto& c : cases) {
    const QTimeZone zone(c.zone);
    // A zone absent from the system's time zone data stops the test here instead of giving
    // misleading differences below.
    ASSERT_TRUE(zone.isValid()) << c.zone;
    const QDateTime first = firstMomentOf(c.date, zone);
    EXPECT_EQ(first.toUTC(), c.first) << c.zone << ", " << c.why;
    EXPECT_EQ(first.timeZone(), zone) << c.zone;
    // One second earlier must belong to another date. In Havana the second 00:00 of 1 November
    // would fail this, as the second before it is still 1 November.
    EXPECT_NE(first.addSecs(-1).toTimeZone(zone).date(), c.date) << c.zone << ", " << c.why;
  }
}

TEST(DayStartTest, TheComputersOwnZoneGivesALocalTime) {
  const test::PinnedTimeZone santiago("America/Santiago");
  const QDateTime first = firstMomentOf(QDate(2026, 9, 6));
  EXPECT_EQ(first.timeSpec(), Qt::LocalTime);
  EXPECT_TRUE(first.isValid());
  EXPECT_EQ(first.toUTC(), utc(2026, 9, 6, 4));
  // The Santiago pin is still alive, so the two nest and Havana's is undone first.
  const test::PinnedTimeZone havana("America/Havana");
  EXPECT_EQ(firstMomentOf(QDate(2026, 11, 1)).toUTC(), utc(2026, 11, 1, 4));
}

}  // namespace
}  // namespace zivora
