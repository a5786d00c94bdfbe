// The time zone of the shop's day: its midnight starts the daily ticket numbers of every till, and a ticket's display
// code shows the date it reads.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace zivora {

// A shared PostgreSQL database keeps the zone in the shop's settings, written once by the first till that needs it;
// a SQLite file is one till's, whose own zone is the shop's.
class ShopTimeZone {
 public:
  static inline const QString settingKey = QStringLiteral("shop_time_zone");

  // The midnight that starts the shop's day of `moment`.
  static QDateTime midnightOf(const QDateTime& moment, const QTimeZone& zone);
  // Whether clocks in the two zones read the same hours at `from` and through the year after it: two names of one
  // zone do, two zones that change their clocks on other dates do not.
  static bool readSameHours(const QTimeZone& one, const QTimeZone& other, const QDateTime& from);
};

}  // namespace zivora
