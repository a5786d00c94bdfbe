/*
 * Builds the list of time zones with their search keys, then answers which entries a typed text
 * finds or names. The constructor fills entries_ and keys_ side by side, so one index serves both,
 * and folds the keys once so that a search folds just the typed text. find() is the wide search,
 * by offset or by part of a key; named() wants a whole key that belongs to a single entry;
 * picked() tries named() first and then accepts a sole find.
 */
#include "modules/settings/controllers/time_zone_choices.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "core/utils/search_fold.h"
#include "core/utils/time_zone_place.h"
#include "core/utils/time_zone_words.h"

namespace zivora::app {

namespace {

// The offset a folded text spells as people type one ("utc+1", "+01:00", "gmt-3", "+0530", "utc"), in seconds east
// of UTC; none for any other text.
std::optional<int> typedOffset(const QString& folded) {
  // A sign is required before digits, so "1" is no offset. Minutes take the last two digits when
  // there is no colon: "+0530" and "+530" both read as 5 and 30.
  static const QRegularExpression pattern(QStringLiteral(R"(^(utc|gmt)?\s*(?:([+-])\s*(\d{1,2})(?::?(\d{2}))?)?$)"));
  const QRegularExpressionMatch match = pattern.match(folded);
  // Both parts of the pattern are optional, so an empty text matches it too and is turned away
  // here.
  if (!match.hasMatch() || (match.captured(1).isEmpty() && match.captured(2).isEmpty())) return std::nullopt;
  // A group that took no part is empty and converts to 0, which makes "utc" the offset 0 and "+1"
  // one hour with no minutes.
  const int hours = match.captured(3).toInt();
  const int minutes = match.captured(4).toInt();
  // Numbers out of range make the text an ordinary one: "+15" is then searched for in the keys.
  if (hours > 14 || minutes > 59) return std::nullopt;
  // "+5:30" gives (5 * 60 + 30) * 60 = 19800, and "-3" gives -10800.
  const int seconds = (hours * 60 + minutes) * 60;
  return match.captured(2) == QLatin1String("-") ? -seconds : seconds;
}

}  // namespace

TimeZoneChoices::TimeZoneChoices(const QDateTime& at) {
  const std::vector<PlacedTimeZone>& places = TimeZonePlace::everyPlace();
  // A country names a zone only where it has no other.
  QHash<QString, int> zonesOfCountry;
  // The totals need a full pass of their own, since the loop below asks whether a country has
  // exactly one zone.
  for (const PlacedTimeZone& placed : places) ++zonesOfCountry[placed.place.country];
  for (const PlacedTimeZone& placed : places) {
    const QTimeZone zone(placed.id);
    Entry entry{zone, placed.ids, timeZoneInWords(placed.place, zone, at), zone.offsetFromUtc(at)};
    Keys keys;
    keys.searched << placed.place.city << placed.place.country << placed.place.areas << entry.words;
    // The two spellings of a city may fold to the same key; that does no harm, as named() counts
    // entries and not keys.
    keys.naming << entry.words << placed.place.city << TimeZonePlace::cityOfId(placed.id);
    if (!placed.place.country.isEmpty() && zonesOfCountry.value(placed.place.country) == 1) {
      keys.naming << placed.place.country;
    }
    for (const QByteArray& id : placed.ids) {
      const QString name = QString::fromUtf8(id);
      // The spelling with spaces goes to the searched keys alone; among the naming keys the
      // identifier stays as it is.
      keys.searched << name << QString(name).replace(u'_', u' ');
      keys.naming << name;
    }
    for (QString& key : keys.searched) key = SearchFold::fold(key);
    for (QString& key : keys.naming) key = SearchFold::fold(key);
    // Both lists grow in the same step, which keeps keys_[i] describing entries_[i].
    entries_.push_back(std::move(entry));
    keys_.push_back(std::move(keys));
  }
}

std::vector<size_t> TimeZoneChoices::find(const QString& text) const {
  const QString folded = SearchFold::fold(text.trimmed());
  const std::optional<int> offset = typedOffset(folded);
  std::vector<size_t> found;
  for (size_t at = 0; at < entries_.size(); ++at) {
    // A typed offset is compared as a number and the keys are left aside, so "utc" finds the zones
    // at offset 0 and not each entry whose words contain "UTC". A blank text is contained in every
    // key and finds all entries.
    const bool finds =
        offset ? entries_[at].offset == *offset
               : std::ranges::any_of(keys_[at].searched, [&](const QString& key) { return key.contains(folded); });
    if (finds) found.push_back(at);
  }
  return found;
}

TimeZoneChoices::Named TimeZoneChoices::named(const QString& text) const {
  const QString typed = text.trimmed();
  if (typed.isEmpty()) return {std::nullopt, QStringLiteral("Choisissez un fuseau horaire dans la liste.")};
  const QString folded = SearchFold::fold(typed);
  std::vector<size_t> naming;
  for (size_t at = 0; at < entries_.size(); ++at) {
    // This compares whole keys, unlike the search in find(), which accepts a part of one.
    if (keys_[at].naming.contains(folded)) naming.push_back(at);
  }
  if (naming.size() == 1) return {naming.front(), {}};
  // What names an entry finds it as well: several named are several found.
  const std::vector<size_t> found = find(typed);
  QString refusal;
  if (found.empty()) {
    refusal = QStringLiteral("Fuseau horaire inconnu : « %1 ». Choisissez-en un dans la liste.");
  } else if (found.size() == 1) {
    refusal = QStringLiteral("« %1 » ne désigne pas à lui seul un fuseau horaire : choisissez-en un dans la liste.");
  } else {
    refusal = QStringLiteral("Plusieurs fuseaux horaires correspondent à « %1 » : choisissez-en un dans la liste.");
  }
  // The message quotes the text as typed, trimmed but not folded.
  return {std::nullopt, refusal.arg(typed)};
}

std::optional<size_t> TimeZoneChoices::picked(const QString& text) const {
  // Naming goes first, so a full city name picks its entry even when other entries contain the
  // same text. The test is on the presence of an index, so entry 0 counts.
  if (const std::optional<size_t> entry = named(text).entry) return entry;
  const std::vector<size_t> found = find(text);
  return found.size() == 1 ? std::optional(found.front()) : std::nullopt;
}

}  // namespace zivora::app
