#include "modules/settings/controllers/time_zone_choices.h"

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
  static const QRegularExpression pattern(QStringLiteral(R"(^(utc|gmt)?\s*(?:([+-])\s*(\d{1,2})(?::?(\d{2}))?)?$)"));
  const QRegularExpressionMatch match = pattern.match(folded);
  if (!match.hasMatch() || (match.captured(1).isEmpty() && match.captured(2).isEmpty())) return std::nullopt;
  const int hours = match.captured(3).toInt();
  const int minutes = match.captured(4).toInt();
  if (hours > 14 || minutes > 59) return std::nullopt;
  const int seconds = (hours * 60 + minutes) * 60;
  return match.captured(2) == QLatin1String("-") ? -seconds : seconds;
}

}  // namespace

TimeZoneChoices::TimeZoneChoices(const QDateTime& at) {
  for (const PlacedTimeZone& placed : TimeZonePlace::everyPlace()) {
    const QTimeZone zone(placed.id);
    Entry entry{zone, placed.ids, timeZoneInWords(placed.place, zone, at), zone.offsetFromUtc(at)};
    Keys keys;
    keys.searched << placed.place.city << placed.place.country << placed.place.areas << entry.words;
    keys.naming << entry.words;
    for (const QByteArray& id : placed.ids) {
      const QString name = QString::fromUtf8(id);
      keys.searched << name << QString(name).replace(u'_', u' ');
      keys.naming << name;
    }
    for (QString& key : keys.searched) key = SearchFold::fold(key);
    for (QString& key : keys.naming) key = SearchFold::fold(key);
    entries_.push_back(std::move(entry));
    keys_.push_back(std::move(keys));
  }
}

std::vector<size_t> TimeZoneChoices::find(const QString& text) const {
  const QString folded = SearchFold::fold(text.trimmed());
  const std::optional<int> offset = typedOffset(folded);
  std::vector<size_t> found;
  for (size_t at = 0; at < entries_.size(); ++at) {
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
  for (size_t at = 0; at < entries_.size(); ++at) {
    if (keys_[at].naming.contains(folded)) return {at, {}};
  }
  const std::vector<size_t> found = find(typed);
  if (found.size() == 1) return {found.front(), {}};
  const QString refusal = found.empty()
                              ? QStringLiteral("Fuseau horaire inconnu : « %1 ». Choisissez-en un dans la liste.")
                              : QStringLiteral("Plusieurs fuseaux horaires correspondent à « %1 » : choisissez-en un "
                                               "dans la liste.");
  return {std::nullopt, refusal.arg(typed)};
}

}  // namespace zivora::app
