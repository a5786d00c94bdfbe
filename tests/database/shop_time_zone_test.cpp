#include "core/database/shop_time_zone.h"

#include <gtest/gtest.h>

namespace zivora {
namespace {

QDateTime utc(int month, int day, int hour, int minute = 0) {
  return QDateTime(QDate(2026, month, day), QTime(hour, minute), QTimeZone::utc());
}

using Span = ShopTimeZone::Span;

// Paris kept until 22:20 UTC on 9 July (23:20 in Algiers), Algiers since.
const ShopTimeZone changedInTheEvening =
    ShopTimeZone(QTimeZone("Europe/Paris")).changedTo(QTimeZone("Africa/Algiers"), utc(7, 9, 22, 20));

// A moment reads the date of the zone in force then; a date changed within is made of the moments of both zones.
TEST(ShopTimeZoneTest, AMomentReadsTheDateOfTheZoneInForceThen) {
  const struct {
    QDateTime moment;
    const char* zone;
    QDate date;
    std::vector<Span> spans;
  } cases[] = {
      {utc(7, 9, 21, 50),
       "Europe/Paris",
       QDate(2026, 7, 9),
       {{utc(7, 8, 22), utc(7, 9, 22)}, {utc(7, 9, 22, 20), utc(7, 9, 23)}}},
      {utc(7, 9, 22, 10),
       "Europe/Paris",
       QDate(2026, 7, 10),
       {{utc(7, 9, 22), utc(7, 9, 22, 20)}, {utc(7, 9, 23), utc(7, 10, 23)}}},
      {utc(7, 9, 22, 20),
       "Africa/Algiers",
       QDate(2026, 7, 9),
       {{utc(7, 8, 22), utc(7, 9, 22)}, {utc(7, 9, 22, 20), utc(7, 9, 23)}}},
      {utc(7, 11, 12), "Africa/Algiers", QDate(2026, 7, 11), {{utc(7, 10, 23), utc(7, 11, 23)}}},
      {utc(7, 1, 12), "Europe/Paris", QDate(2026, 7, 1), {{utc(6, 30, 22), utc(7, 1, 22)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(changedInTheEvening.zoneAt(c.moment), QTimeZone(c.zone));
    EXPECT_EQ(changedInTheEvening.dateOf(c.moment), c.date);
    const ShopTimeZone::Day day = changedInTheEvening.dayOf(c.moment);
    EXPECT_EQ(day.date, c.date);
    EXPECT_EQ(day.spans, c.spans);
  }
}

// The first moment after a moment that reads another date: the next date's first moment, or the change of zone that
// takes the shop back to the date before.
TEST(ShopTimeZoneTest, TheDateChangesAtTheNextDatesFirstMomentOrAtAChangeOfZone) {
  EXPECT_EQ(changedInTheEvening.nextDateAfter(utc(7, 9, 12)), utc(7, 9, 22));
  EXPECT_EQ(changedInTheEvening.nextDateAfter(utc(7, 9, 22, 10)), utc(7, 9, 22, 20));
  EXPECT_EQ(changedInTheEvening.nextDateAfter(utc(7, 9, 22, 30)), utc(7, 9, 23));
  const ShopTimeZone santiago{QTimeZone("America/Santiago")};
  EXPECT_EQ(santiago.nextDateAfter(utc(9, 6, 3, 59)), utc(9, 6, 4)) << "01:00 on the 6th, midnight skipped";
}

TEST(ShopTimeZoneTest, TheZonesLeftAreKeptAsTextAndReadBack) {
  const ShopTimeZone twice = changedInTheEvening.changedTo(QTimeZone("Africa/Tunis"), utc(8, 1, 9));
  ASSERT_EQ(twice.earlier().size(), 2u);
  EXPECT_EQ(ShopTimeZone::earlierFromText(ShopTimeZone::earlierText(twice.earlier())), twice.earlier());
  EXPECT_EQ(twice.changedTo(QTimeZone("Africa/Tunis"), utc(9, 1, 9)), twice) << "the zone already in force";
  // A clock behind the last change's leaves the zone it puts aside no time at all, and the order stays.
  const ShopTimeZone behind = twice.changedTo(QTimeZone("Africa/Algiers"), utc(7, 1, 9));
  EXPECT_EQ(behind.earlier().back().until, utc(8, 1, 9));
  EXPECT_EQ(behind.zoneAt(utc(8, 1, 9)), QTimeZone("Africa/Algiers"));
  for (const char* unreadable :
       {"", "not json", R"([{"zone":"Mars/Olympus","until":1}])", R"([{"zone":"Europe/Paris"}])"}) {
    EXPECT_TRUE(ShopTimeZone::earlierFromText(QString::fromUtf8(unreadable)).empty()) << unreadable;
  }
}

}  // namespace
}  // namespace zivora
