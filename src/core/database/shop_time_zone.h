// The time zone of the shop's day: the date it reads starts the daily ticket numbers of every till, and a ticket's
// display code shows it.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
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

  // `earlier` oldest first, each `until` after the one before.
  explicit ShopTimeZone(QTimeZone zone, std::vector<Earlier> earlier = {});

  // The zone in force now.
  const QTimeZone& zone() const { return zone_; }
  const std::vector<Earlier>& earlier() const { return earlier_; }
  // The zone in force at `moment`.
  const QTimeZone& zoneAt(const QDateTime& moment) const;
  // `moment` as the shop's clock read it then.
  QDateTime inShopHours(const QDateTime& moment) const { return moment.toTimeZone(zoneAt(moment)); }
  QDate dateOf(const QDateTime& moment) const { return inShopHours(moment).date(); }
  Day dayOf(const QDateTime& moment) const { return day(dateOf(moment)); }
  // The first moment after `moment` that reads another date than `moment` does.
  QDateTime nextDateAfter(const QDateTime& moment) const;
  // This one with `zone` in force from `at` on; the same when `zone` is already in force.
  ShopTimeZone changedTo(const QTimeZone& zone, const QDateTime& at) const;

  // The earlier zones as their setting stores them (a JSON array, oldest first), and back; a text that cannot be read
  // gives none, and an entry naming a zone this computer does not know is left out.
  static QString earlierText(const std::vector<Earlier>& earlier);
  static std::vector<Earlier> earlierFromText(const QString& text);

  // Whether clocks in the two zones read the same hours at `from` and through the year after it: two names of one
  // zone do, two zones that change their clocks on other dates do not.
  static bool readSameHours(const QTimeZone& one, const QTimeZone& other, const QDateTime& from);

  bool operator==(const ShopTimeZone&) const = default;

 private:
  // The moments that read `date`; none for a date that no zone in force read.
  Day day(QDate date) const;

  QTimeZone zone_;
  std::vector<Earlier> earlier_;
};

}  // namespace zivora
