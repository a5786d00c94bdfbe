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
// `value` as it will be stored and read back, in its own zone: what a write gives back of the moment it stores.
inline QDateTime asStored(const QDateTime& value) {
  QDateTime stored = value;
  stored.setMSecsSinceEpoch(storedSeconds(value) * 1000);
  return stored;
}

}  // namespace zivora
