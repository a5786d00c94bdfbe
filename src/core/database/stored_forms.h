#pragma once

#include <QDateTime>

namespace zivora {

// How date-times live in the database on both engines: whole seconds since the epoch.
// Writing drops the fraction toward zero (half a second before the epoch is stored as 0);
// reading gives a local date-time.
inline qint64 storedSeconds(const QDateTime& value) { return value.toMSecsSinceEpoch() / 1000; }
inline QDateTime dateTimeFromStoredSeconds(qint64 seconds) {
  return QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::LocalTime);
}

}  // namespace zivora
