// The time zone of the shop's day: the date it reads starts the daily ticket numbers of every till, and a ticket's
// display code shows it.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zivora {

// The shop's settings keep the zone in force and, once it has been changed, the zones in force before it, each until
// the moment it was left. A moment belongs to the shop's date it reads in the zone in force at that moment, so a
// ticket keeps the day, and the code, it was printed with after the zone changes.
class ShopTimeZone {
 public:
  static inline const QString settingKey = QStringLiteral("shop_time_zone");
  static inline const QString earlierKey = QStringLiteral("shop_time_zone_earlier");
  static QStringList keys() { return {settingKey, earlierKey}; }

  // The two settings as stored, either absent: the zone's name, and the zones left as a JSON array, oldest first,
  // of {"zone": name, "until": seconds since the epoch}. Other tills wrote them: a name or an entry this computer
  // cannot read is kept as it is. Every change writes a longer list, so the zone's name and the list's length tell
  // whether the settings still keep what a till read (shopTimeZoneStillKept).
  struct Kept {
    std::optional<QString> zone;
    std::optional<QString> earlier;
    static Kept in(const QHash<QString, QString>& settings);
    bool operator==(const Kept&) const = default;
  };

  struct Earlier {
    QTimeZone zone;
    QDateTime until;
    bool operator==(const Earlier&) const = default;
  };
  // The moments from `from` up to `to`, `to` left out.
  struct Span {
    QDateTime from;
    QDateTime to;
    bool operator==(const Span&) const = default;
  };
  // A date of the shop and the moments that read it: from the first moment of the date to the first moment of the
  // next, in one span, or in two where the zone changed within it; never none.
  struct Day {
    QDate date;
    std::vector<Span> spans;
  };

  // `zone` in force since always, kept under its own name.
  explicit ShopTimeZone(const QTimeZone& zone);
  // The zone the settings keep, `fallback` (this till's own) where they name none or one this computer does not know;
  // the earlier zones this computer can read, an entry it cannot leaving its moments to the zone kept after it.
  static ShopTimeZone read(Kept kept, const QTimeZone& fallback);

  // The zone in force now.
  const QTimeZone& zone() const { return zone_; }
  const std::vector<Earlier>& earlier() const { return history_->earlier; }
  const Kept& kept() const { return kept_; }
  // The length of the list kept in bytes of UTF-8, as the database stores it; -1 when there is none. Counted once, so
  // that checking it costs a draw nothing however long the list has grown.
  qint64 keptEarlierBytes() const { return keptEarlierBytes_; }
  // Whether this computer knows the zone the settings name.
  bool knowsKeptZone() const;
  // The zone in force at `moment`.
  const QTimeZone& zoneAt(const QDateTime& moment) const;
  // `moment` as the shop's clock read it then.
  QDateTime inShopHours(const QDateTime& moment) const { return moment.toTimeZone(zoneAt(moment)); }
  QDate dateOf(const QDateTime& moment) const { return inShopHours(moment).date(); }
  Day dayOf(const QDateTime& moment) const { return day(dateOf(moment)); }
  // The first moment after `moment` that reads another date than `moment` does.
  QDateTime nextDateAfter(const QDateTime& moment) const;
  // This one with `zone` in force from `at` on: the settings keep `zone`'s name and their list one entry more, the
  // zone left under the name they kept it by, every other entry as stored. None when the list kept is not one that
  // an entry can be added to (it is never written anew from what this computer could read).
  std::optional<ShopTimeZone> changedTo(const QTimeZone& zone, const QDateTime& at) const;

  // Whether clocks in the two zones read the same hours at `from` and through the year after it: two names of one
  // zone do, two zones that change their clocks on other dates do not.
  static bool readSameHours(const QTimeZone& one, const QTimeZone& other, const QDateTime& from);

  bool operator==(const ShopTimeZone& other) const {
    return zone_ == other.zone_ && history_->earlier == other.history_->earlier && kept_ == other.kept_;
  }

 private:
  ShopTimeZone(QTimeZone zone, std::vector<Earlier> earlier, Kept kept);

  // The moments that read `date`; none for a date that no zone in force read.
  Day day(QDate date) const;
  Day reckonDay(QDate date) const;

  // The zones left, and the last date reckoned from them: a till reckons the same date for every number and code of
  // the day, and a date's first moment in a zone costs more the more zones its reckoning reads.
  struct History {
    std::vector<Earlier> earlier;
    mutable std::mutex mutex;
    mutable std::optional<Day> lastDay;
  };

  QTimeZone zone_;
  // Shared by the copies a till hands around, from any thread: a shop that changed its zone often copies no longer
  // list.
  std::shared_ptr<const History> history_;
  Kept kept_;
  qint64 keptEarlierBytes_;
};

}  // namespace zivora
