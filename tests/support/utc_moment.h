// Moments in expectations: written by their UTC reading, so that they hold whatever zone a test pins, and printed in
// a failure as their reading with its offset.
#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <ostream>

namespace zivora::test {

inline QDateTime utc(int year, int month, int day, int hour, int minute = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

}  // namespace zivora::test

inline void PrintTo(const QDateTime& moment, std::ostream* out) {
  *out << (moment.isValid() ? moment.toString(Qt::ISODate).toStdString() : std::string("invalid"));
}
