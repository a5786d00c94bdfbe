#include "core/database/shop_time_zone.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zivora {
namespace {

QDateTime utc(int month, int day, int hour, int minute = 0) {
  return QDateTime(QDate(2026, month, day), QTime(hour, minute), QTimeZone::utc());
}

using Span = ShopTimeZone::Span;

// Paris kept until 22:20 UTC on 9 July (23:20 in Algiers), Algiers since.
const ShopTimeZone changedInTheEvening =
    *ShopTimeZone(QTimeZone("Europe/Paris")).changedTo(QTimeZone("Africa/Algiers"), utc(7, 9, 22, 20));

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

// The list of zones left is shared by every till: a change adds one entry to it as stored and keeps every other as it
// is, one that this computer cannot read too (a zone a newer list knows), and names the zone left as the settings kept
// it, even a name this computer does not know.
TEST(ShopTimeZoneTest, AChangeAddsOneEntryAndKeepsEveryOtherAsStored) {
  const QString stored =
      QStringLiteral(R"([{"zone":"Europe/Kyiv_NotHere","until":1782864000},{"zone":"Europe/Paris","until":1783209600}])");
  const ShopTimeZone kept = ShopTimeZone::read({QStringLiteral("Mars/Olympus"), stored}, QTimeZone("Africa/Algiers"));
  EXPECT_EQ(kept.zone(), QTimeZone("Africa/Algiers")) << "this till's own zone stands for a name it does not know";
  EXPECT_FALSE(kept.knowsKeptZone());
  ASSERT_EQ(kept.earlier().size(), 1u) << "the entry this computer can read";
  EXPECT_EQ(kept.zoneAt(utc(7, 3, 12)), QTimeZone("Europe/Paris"));

  const std::optional<ShopTimeZone> changed = kept.changedTo(QTimeZone("Africa/Tunis"), utc(7, 9, 22, 20));
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->kept().zone, QStringLiteral("Africa/Tunis"));
  EXPECT_EQ(changed->kept().earlier, stored.chopped(1) + QStringLiteral(R"(,{"until":1783635600,"zone":"Mars/Olympus"}])"));
  EXPECT_GT(changed->keptEarlierBytes(), kept.keptEarlierBytes()) << "every change makes the list longer";
  EXPECT_EQ(changed->zoneAt(utc(7, 9, 22, 20)), QTimeZone("Africa/Tunis"));

  // A clock behind the one that made the last change leaves the zone it puts aside no time at all, and the order stays.
  const std::optional<ShopTimeZone> behind = changed->changedTo(QTimeZone("Africa/Algiers"), utc(7, 1, 9));
  ASSERT_TRUE(behind);
  EXPECT_EQ(behind->earlier().back().until, utc(7, 9, 22, 20));
  EXPECT_EQ(behind->zoneAt(utc(7, 9, 22, 20)), QTimeZone("Africa/Algiers"));

  // No list yet, or an empty one, starts one.
  for (const std::optional<QString>& none : {std::optional<QString>(), std::optional<QString>(QString()),
                                             std::optional<QString>(QStringLiteral("[]"))}) {
    const std::optional<ShopTimeZone> first =
        ShopTimeZone::read({QStringLiteral("Europe/Paris"), none}, QTimeZone::utc()).changedTo(QTimeZone("Africa/Algiers"),
                                                                                  utc(7, 9, 22, 20));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kept().earlier, QStringLiteral(R"([{"until":1783635600,"zone":"Europe/Paris"}])"));
  }
  // A list that is not one (a hand edit, another form) is read as none, and is never written anew from that.
  for (const char* unreadable : {"not json", R"({"zone":"Europe/Paris","until":1})", "null"}) {
    const ShopTimeZone read = ShopTimeZone::read({QStringLiteral("Europe/Paris"), QString::fromUtf8(unreadable)}, QTimeZone::utc());
    EXPECT_TRUE(read.earlier().empty()) << unreadable;
    EXPECT_FALSE(read.changedTo(QTimeZone("Africa/Algiers"), utc(7, 9, 22, 20))) << unreadable;
  }
}

// However many changes the shop has made, a date reads the zones in force around it, and only those.
TEST(ShopTimeZoneTest, ADateReadsTheZonesInForceAroundItHoweverManyChanges) {
  // Paris left at noon on 1 January, Algiers at noon the next day, and so on.
  QJsonArray left;
  for (int change = 0; change < 300; ++change) {
    left.append(QJsonObject{{QStringLiteral("zone"), change % 2 ? QStringLiteral("Africa/Algiers") : QStringLiteral("Europe/Paris")},
                            {QStringLiteral("until"), utc(1, 1, 12).addDays(change).toSecsSinceEpoch()}});
  }
  const ShopTimeZone zone = ShopTimeZone::read(
      {QStringLiteral("Europe/Paris"), QString::fromUtf8(QJsonDocument(left).toJson(QJsonDocument::Compact))},
      QTimeZone::utc());
  ASSERT_EQ(zone.earlier().size(), 300u);
  EXPECT_EQ(zone.zone(), QTimeZone("Europe/Paris"));
  // Changed at noon on 20 and 21 July (Paris, then Algiers): the 21st is read in both.
  const ShopTimeZone::Day day = zone.dayOf(utc(7, 21, 8));
  EXPECT_EQ(day.date, QDate(2026, 7, 21));
  EXPECT_EQ(day.spans, (std::vector<Span>{{utc(7, 20, 23), utc(7, 21, 22)}}))
      << "Algiers from its midnight until the change at noon, then Paris until its midnight";
}

}  // namespace
}  // namespace zivora
