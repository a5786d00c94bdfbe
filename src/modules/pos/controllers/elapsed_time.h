// How long ago an open bill was opened, as the till and the tables page write it: "59 min", "1 h 00", "2 h 05".
#pragma once

#include <QDateTime>
#include <QString>

namespace zivora::app {

class ElapsedTime {
 public:
  // The whole minutes from `moment` to `now` (a moment ahead of `now` counts 0): under an hour
  // the minutes and " min", else the hours, " h " and the minutes on two digits.
  static QString since(const QDateTime& moment, const QDateTime& now);
};

}  // namespace zivora::app
