// The zones a shop can be set to: what a text typed in the field finds, and which zone it names.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "core/utils/time_zone_words.h"
#include "modules/settings/controllers/time_zone_choices.h"

namespace zivora {
namespace {

using app::TimeZoneChoices;

// Winter in the north, summer in the south: Paris and Algiers both at UTC+01:00, São Paulo at UTC-03:00.
const QDateTime january(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
// Summer in the north: Paris at UTC+02:00, Algiers still at UTC+01:00.
const QDateTime july(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC);

QString idOf(const TimeZoneChoices::Entry& entry) { return QString::fromUtf8(entry.zone.id()); }

TEST(TimeZoneChoicesTest, ATextFindsThePlacesItNamesOrTheZonesAtTheOffsetItSpells) {
  const TimeZoneChoices winter(january);
  const TimeZoneChoices summer(july);
  const struct {
    const char* typed;
    const TimeZoneChoices& choices;
    QStringList finds;
    QStringList missed;
    // The offset every zone found is at, for an offset typed.
    std::optional<int> offset;
  } cases[] = {
      {"Alger", winter, {"Africa/Algiers"}, {"Europe/Paris"}, {}},
      {"algérie", winter, {"Africa/Algiers"}, {"Europe/Paris"}, {}},
      {"ALGERIE", winter, {"Africa/Algiers"}, {}, {}},
      {"Algiers", winter, {"Africa/Algiers"}, {}, {}},
      {"africa/algiers", winter, {"Africa/Algiers"}, {}, {}},
      {"Afrique", winter, {"Africa/Algiers", "Africa/Johannesburg", "Africa/Abidjan"}, {"Europe/Paris"}, {}},
      {"new york", winter, {"America/New_York"}, {}, {}},
      {"Calcutta", winter, {"Asia/Kolkata"}, {}, {}},
      {"Alger, Algérie (UTC+01:00)", winter, {"Africa/Algiers"}, {"Europe/Paris"}, {}},
      {"UTC+1", winter, {"Africa/Algiers", "Europe/Paris"}, {"Pacific/Kiritimati", "Asia/Tokyo"}, 3600},
      {"utc+01", winter, {"Africa/Algiers", "Europe/Paris"}, {}, 3600},
      {"+1", winter, {"Africa/Algiers", "Europe/Paris"}, {}, 3600},
      {"GMT+1", winter, {"Africa/Algiers", "Europe/Paris"}, {}, 3600},
      {"+01:00", winter, {"Africa/Algiers", "Europe/Paris"}, {}, 3600},
      {"UTC+1", summer, {"Africa/Algiers"}, {"Europe/Paris"}, 3600},
      {"+2", summer, {"Europe/Paris"}, {"Africa/Algiers"}, 7200},
      {"-3", winter, {"America/Sao_Paulo"}, {"America/New_York"}, -3 * 3600},
      {"UTC+5:30", winter, {"Asia/Kolkata"}, {}, 5 * 3600 + 1800},
      {"+0530", winter, {"Asia/Kolkata"}, {}, 5 * 3600 + 1800},
      {"UTC+14", winter, {"Pacific/Kiritimati"}, {}, 14 * 3600},
      {"UTC", winter, {"Africa/Abidjan"}, {"Africa/Algiers"}, 0},
      {"Afrique/Alger", winter, {}, {"Africa/Algiers"}, {}},
      // By an old name of its zone, which this computer may not list.
      {"Asia/Calcutta", winter, {"Asia/Kolkata"}, {}, {}},
      {"us/eastern", winter, {"America/New_York"}, {"America/Chicago"}, {}},
      {"Saint-Pierre", winter, {"America/Miquelon"}, {"Indian/Reunion"}, {}},
      {"Sahara", winter, {"Africa/El_Aaiun"}, {"Africa/Algiers"}, {}},
      {"États-Unis", winter, {"America/New_York", "America/Los_Angeles", "Pacific/Honolulu"}, {"America/Toronto"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    QStringList found;
    for (const size_t at : c.choices.find(QString::fromUtf8(c.typed))) {
      const TimeZoneChoices::Entry& entry = c.choices.entries().at(at);
      found << idOf(entry);
      if (c.offset) {
        EXPECT_EQ(entry.offset, *c.offset) << idOf(entry).toStdString();
      }
    }
    for (const QString& id : c.finds) EXPECT_TRUE(found.contains(id)) << id.toStdString();
    for (const QString& id : c.missed) EXPECT_FALSE(found.contains(id)) << id.toStdString();
    if (c.finds.isEmpty()) {
      EXPECT_TRUE(found.isEmpty()) << found.join(u' ').toStdString();
    }
  }
  EXPECT_EQ(winter.find(QStringLiteral("  ")).size(), winter.entries().size()) << "a blank text lists every zone";
}

TEST(TimeZoneChoicesTest, EachPlaceIsListedOnceInWordsWithItsOffsetAtTheMomentGiven) {
  const TimeZoneChoices choices(january);
  ASSERT_GT(choices.entries().size(), 300u);
  QStringList words;
  for (const TimeZoneChoices::Entry& entry : choices.entries()) {
    EXPECT_EQ(entry.words, timeZoneInWords(entry.zone, january));
    EXPECT_EQ(entry.offset, entry.zone.offsetFromUtc(january));
    EXPECT_TRUE(entry.ids.contains(entry.zone.id()));
    words << entry.words;
  }
  EXPECT_EQ(words.removeDuplicates(), 0) << "each one its own words";
  for (const char* none : {"UTC", "Etc/GMT-1", "CET"}) {
    EXPECT_FALSE(words.contains(timeZoneInWords(QTimeZone(none), january))) << none << ": the time of no place";
  }
  EXPECT_TRUE(words.contains(QStringLiteral("Alger, Algérie (UTC+01:00)")));
}

// A text is taken for a zone only where it names it alone, never for the only zone it happens to find: "Saint-Pierre"
// of La Réunion finds Miquelon, of Saint-Pierre-et-Miquelon. Enter picks the zone a text finds alone.
TEST(TimeZoneChoicesTest, ATextIsTakenForTheZoneItNamesAloneAndPickedForTheOneItFindsAlone) {
  const TimeZoneChoices choices(january);
  const QString pickIt =
      QStringLiteral("« %1 » ne désigne pas à lui seul un fuseau horaire : choisissez-en un dans la liste.");
  const QString several =
      QStringLiteral("Plusieurs fuseaux horaires correspondent à « %1 » : choisissez-en un dans la liste.");
  const struct {
    const char* typed;
    QString named;
    QString refusal;
    // The zone Enter picks.
    QString picked;
  } cases[] = {
      {"Algiers", "Africa/Algiers", {}, "Africa/Algiers"},
      {"africa/algiers", "Africa/Algiers", {}, "Africa/Algiers"},
      {" alger, algerie (utc+01:00) ", "Africa/Algiers", {}, "Africa/Algiers"},
      {"Alger", "Africa/Algiers", {}, "Africa/Algiers"},
      {"Algérie", "Africa/Algiers", {}, "Africa/Algiers"},
      {"ASIA/KOLKATA", "Asia/Kolkata", {}, "Asia/Kolkata"},
      {"Asia/Calcutta", "Asia/Kolkata", {}, "Asia/Kolkata"},
      {"Calcutta", "Asia/Kolkata", {}, "Asia/Kolkata"},
      {"US/Eastern", "America/New_York", {}, "America/New_York"},
      {"New York", "America/New_York", {}, "America/New_York"},
      {"Sahara occidental", "Africa/El_Aaiun", {}, "Africa/El_Aaiun"},
      {"Saint-Pierre", {}, pickIt.arg(u"Saint-Pierre"), "America/Miquelon"},
      {"Sahara", {}, pickIt.arg(u"Sahara"), "Africa/El_Aaiun"},
      {"alg", {}, pickIt.arg(u"alg"), "Africa/Algiers"},
      {"Kolkat", {}, pickIt.arg(u"Kolkat"), "Asia/Kolkata"},
      {"États-Unis", {}, several.arg(u"États-Unis"), {}},
      {"", {}, "Choisissez un fuseau horaire dans la liste.", {}},
      {"  ", {}, "Choisissez un fuseau horaire dans la liste.", {}},
      {"UTC+1", {}, several.arg(u"UTC+1"), {}},
      {"Afrique", {}, several.arg(u"Afrique"), {}},
      {"Afrique/Alger", {}, "Fuseau horaire inconnu : « Afrique/Alger ». Choisissez-en un dans la liste.", {}},
  };
  const auto idAt = [&](const std::optional<size_t>& at) { return at ? idOf(choices.entries().at(*at)) : QString(); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const TimeZoneChoices::Named named = choices.named(QString::fromUtf8(c.typed));
    EXPECT_EQ(idAt(named.entry), c.named);
    EXPECT_EQ(named.refusal, c.refusal);
    EXPECT_EQ(idAt(choices.picked(QString::fromUtf8(c.typed))), c.picked);
  }
  // What the list shows, and any name of a zone, names that zone, even where it is part of another one's names.
  for (size_t at = 0; at < choices.entries().size(); ++at) {
    const TimeZoneChoices::Entry& entry = choices.entries().at(at);
    EXPECT_EQ(choices.named(entry.words).entry, at) << entry.words.toStdString();
    for (const QByteArray& id : entry.ids) EXPECT_EQ(choices.named(QString::fromUtf8(id)).entry, at) << id.constData();
  }
}

}  // namespace
}  // namespace zivora
