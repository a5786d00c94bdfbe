#include "core/utils/time_zone_place.h"

#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/uenum.h>
#include <unicode/uloc.h>
#include <unicode/uregion.h>

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <mutex>

namespace zivora {

namespace {

// The names are French whatever the language of the screen.
constexpr const char* kLanguage = "fr";

const UChar* units(const QString& text) { return reinterpret_cast<const UChar*>(text.utf16()); }

QString fromUnits(const UChar* text, int32_t length) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

// The id under which the names know the zone ("Asia/Kolkata" → "Asia/Calcutta"); empty when they do not know it.
QString canonicalId(const QString& id) {
  UChar canonical[128];
  UBool isSystemId = false;
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucal_getCanonicalTimeZoneID(units(id), int32_t(id.size()), canonical, 128, &isSystemId, &status);
  if (U_FAILURE(status) || !isSystemId) return {};
  return fromUnits(canonical, length);
}

// The country of each zone that keeps the time of a place, by its canonical id ("Africa/Algiers" → "DZ").
const QHash<QString, QByteArray>& countryOfZone() {
  static const QHash<QString, QByteArray> countries = [] {
    QHash<QString, QByteArray> found;
    for (const char* const* code = uloc_getISOCountries(); *code; ++code) {
      UErrorCode status = U_ZERO_ERROR;
      UEnumeration* zones =
          ucal_openTimeZoneIDEnumeration(UCAL_ZONE_TYPE_CANONICAL_LOCATION, *code, nullptr, &status);
      if (U_FAILURE(status)) continue;
      int32_t length = 0;
      while (const UChar* zone = uenum_unext(zones, &length, &status)) found.insert(fromUnits(zone, length), *code);
      uenum_close(zones);
    }
    return found;
  }();
  return countries;
}

QString countryName(const QByteArray& code) {
  UChar name[128];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = uloc_getDisplayCountry(("und_" + code).constData(), kLanguage, name, 128, &status);
  return U_FAILURE(status) ? QString() : fromUnits(name, length);
}

// The regions that hold the country, nearest first, up to the continent.
QStringList areasOf(const QByteArray& code) {
  QStringList areas;
  UErrorCode status = U_ZERO_ERROR;
  const URegion* region = uregion_getRegionFromCode(code.constData(), &status);
  if (U_FAILURE(status)) return areas;
  for (const URegion* area = uregion_getContainingRegion(region); area; area = uregion_getContainingRegion(area)) {
    const QByteArray areaCode = uregion_getRegionCode(area);
    if (areaCode == "001") break;  // the world
    const QString name = countryName(areaCode);
    if (!name.isEmpty()) areas << name;
  }
  return areas;
}

// The city whose name the zone carries in the names ("Alger").
QString exemplarCity(const QString& canonical) {
  static const QString pattern = QStringLiteral("VVV");
  UErrorCode status = U_ZERO_ERROR;
  UDateFormat* format = udat_open(UDAT_PATTERN, UDAT_PATTERN, kLanguage, units(canonical), int32_t(canonical.size()),
                                  units(pattern), int32_t(pattern.size()), &status);
  if (U_FAILURE(status)) return {};
  UChar city[128];
  const int32_t length = udat_format(format, ucal_getNow(), city, 128, nullptr, &status);
  udat_close(format);
  return U_FAILURE(status) ? QString() : fromUnits(city, length);
}

// A zone the names do not know: its city from its id, its country as this computer gives it.
TimeZonePlace placeFromId(const QTimeZone& zone) {
  TimeZonePlace place{TimeZonePlace::cityOfId(zone.id()), {}, {}};
  if (!place.isPlace()) return {};
  if (zone.territory() != QLocale::AnyTerritory) {
    const QByteArray code = QLocale::territoryToCode(zone.territory()).toLatin1();
    place.country = countryName(code);
    place.areas = areasOf(code);
  }
  return place;
}

TimeZonePlace placeOf(const QTimeZone& zone) {
  const QString canonical = canonicalId(QString::fromUtf8(zone.id()));
  if (canonical.isEmpty()) return placeFromId(zone);
  const QByteArray code = countryOfZone().value(canonical);
  if (code.isEmpty()) return {};  // known, but of no place: UTC, an offset, CET
  return {exemplarCity(canonical), countryName(code), areasOf(code)};
}

// Every name of each zone that ICU knows, old ones among them ("Asia/Calcutta", "US/Eastern"), under the id the names
// know the zone by. Names of one word are left out: ICU keeps among them abbreviations of old programs ("BST" for
// Dhaka, "IST" for Kolkata) that stand for other zones elsewhere.
QHash<QString, QList<QByteArray>> icuNamesOfZones() {
  QHash<QString, QList<QByteArray>> found;
  UErrorCode status = U_ZERO_ERROR;
  UEnumeration* ids = ucal_openTimeZoneIDEnumeration(UCAL_ZONE_TYPE_ANY, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return found;
  int32_t length = 0;
  while (const char* id = uenum_next(ids, &length, &status)) {
    const QByteArray name(id, length);
    if (!name.contains('/')) continue;
    const QString canonical = canonicalId(QString::fromLatin1(name));
    if (!canonical.isEmpty()) found[canonical] << name;
  }
  uenum_close(ids);
  return found;
}

}  // namespace

QString TimeZonePlace::cityOfId(const QByteArray& id) {
  const QString name = QString::fromUtf8(id);
  if (!name.contains(u'/') || name.startsWith(QLatin1String("Etc/"))) return {};
  return name.section(u'/', -1).replace(u'_', u' ');
}

TimeZonePlace TimeZonePlace::of(const QTimeZone& zone) {
  static std::mutex mutex;
  static QHash<QByteArray, TimeZonePlace> known;
  std::lock_guard lock(mutex);
  const auto found = known.constFind(zone.id());
  if (found != known.constEnd()) return *found;
  return *known.insert(zone.id(), placeOf(zone));
}

const std::vector<PlacedTimeZone>& TimeZonePlace::everyPlace() {
  static const std::vector<PlacedTimeZone> zones = [] {
    // The names of one zone that this computer lists, gathered under the id the names know it by.
    QHash<QString, QList<QByteArray>> names;
    QStringList order;
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
      QString key = canonicalId(QString::fromUtf8(id));
      if (key.isEmpty()) key = QString::fromUtf8(id);
      if (!names.contains(key)) order << key;
      names[key] << id;
    }
    const QHash<QString, QList<QByteArray>> oldNames = icuNamesOfZones();
    std::vector<PlacedTimeZone> found;
    for (const QString& key : order) {
      QList<QByteArray> ids = names.value(key);
      // The name this computer gives a country is its current one ("Asia/Kolkata"); else the one the names use.
      QByteArray chosen = ids.contains(key.toUtf8()) ? key.toUtf8() : ids.first();
      for (const QByteArray& id : ids) {
        if (QTimeZone(id).territory() != QLocale::AnyTerritory) {
          chosen = id;
          break;
        }
      }
      // Then the old names this computer may not list ("Asia/Calcutta", "US/Eastern"), never chosen: another computer
      // may not know them.
      for (const QByteArray& id : oldNames.value(key)) {
        if (!ids.contains(id)) ids << id;
      }
      TimeZonePlace place = of(QTimeZone(chosen));
      if (place.isPlace()) found.push_back({chosen, std::move(ids), std::move(place)});
    }
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    std::ranges::sort(found, [&](const PlacedTimeZone& one, const PlacedTimeZone& other) {
      const int byCity = collator.compare(one.place.city, other.place.city);
      return byCity != 0 ? byCity < 0 : collator.compare(one.place.country, other.place.country) < 0;
    });
    return found;
  }();
  return zones;
}

}  // namespace zivora
