// The zones a shop can be set to, each named as the screen names it, and the search that finds them as people type.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>
#include <vector>

namespace zivora::app {

// One entry per place this computer keeps the time of (TimeZonePlace::everyPlace), in the order of their cities, named
// with their offset at one moment: the moment the list was made, since summer time moves offsets.
class TimeZoneChoices {
 public:
  struct Entry {
    // By the name a choice stores.
    QTimeZone zone;
    // Every name this computer knows the zone by, old ones among them (PlacedTimeZone::ids).
    QList<QByteArray> ids;
    // "Alger, Algérie (UTC+01:00)" (timeZoneInWords).
    QString words;
    // Seconds east of UTC.
    int offset = 0;
  };

  // What a text names: an entry, or why it names none, in French for the screen.
  struct Named {
    std::optional<size_t> entry;
    QString refusal;
  };

  explicit TimeZoneChoices(const QDateTime& at);

  const std::vector<Entry>& entries() const { return entries_; }
  // The entries `text` finds, in list order. Every one for a blank text. An offset as people type it ("UTC+1", "+1",
  // "GMT-3", "+01:00", "UTC+5:30", "+0530", "UTC") finds the zones at that very offset. Any other text finds the
  // zones whose city, country, part of the world, words or names (old ones among them) hold it ("_" of a name read as
  // a space), whatever its case and accents.
  std::vector<size_t> find(const QString& text) const;
  // The entry `text` names alone, whatever its case and accents: the one whose words ("Alger, Algérie (UTC+01:00)"),
  // one of whose names ("Africa/Algiers", "Asia/Calcutta" of Kolkata) or whose whole city it spells, in French or as
  // its name spells it ("Alger", "Algiers"), or whose whole country where the country has no other zone ("Algérie";
  // not "États-Unis"). A text that only finds one ("Saint-Pierre" finds Miquelon, of Saint-Pierre-et-Miquelon) names
  // none: it is picked in the list.
  Named named(const QString& text) const;
  // The entry Enter picks in the field: the one `text` names, else the only one it finds.
  std::optional<size_t> picked(const QString& text) const;

 private:
  // Folded, for each entry: what the search looks in, and the texts that name the entry (words, names, city, country).
  struct Keys {
    QStringList searched;
    QStringList naming;
  };

  std::vector<Entry> entries_;
  std::vector<Keys> keys_;
};

}  // namespace zivora::app
