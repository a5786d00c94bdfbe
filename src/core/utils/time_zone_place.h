// The place whose time a time zone keeps, named in French from the localised zone and country names that ICU carries.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <vector>

namespace zivora {

struct TimeZonePlace {
  // "Alger"; empty for a zone named after no place (UTC, an offset, CET).
  QString city;
  // "Algérie"; empty when the zone's country is not known.
  QString country;
  // The parts of the world the country lies in, nearest first ("Afrique septentrionale", "Afrique").
  QStringList areas;

  bool isPlace() const { return !city.isEmpty(); }

  // The place of `zone`, whichever of its names it is given by ("Asia/Kolkata" and "Asia/Calcutta" alike). A zone
  // that the names do not know yet, but this computer does, is named after its id ("America/Ciudad_Juarez" →
  // "Ciudad Juarez"), with its country when this computer gives one.
  static TimeZonePlace of(const QTimeZone& zone);

  // The city an id spells ("America/New_York" → "New York"); empty for an id of no place ("UTC", "Etc/GMT-1").
  static QString cityOfId(const QByteArray& id);

  // Every zone of this computer that keeps the time of a place, once each however many names it has, in the order
  // of their cities.
  static const std::vector<struct PlacedTimeZone>& everyPlace();
};

// A place's zone as this computer knows it: `id`, the name a choice stores, one this computer lists; and every name of
// the same zone that this computer knows (`id` among them), those it lists first, then the old ones that ICU knows
// ("Asia/Calcutta" of "Asia/Kolkata", "US/Eastern" of "America/New_York").
struct PlacedTimeZone {
  QByteArray id;
  QList<QByteArray> ids;
  TimeZonePlace place;
};

}  // namespace zivora
