/*
 * Counts failures per key and turns the count into a moment until which the key is refused. The
 * methods take keys as given, so callers pass each code through keyOf() first, or one code would
 * get several counters.
 */
#include "modules/auth/controllers/login_throttle.h"

#include <algorithm>

namespace zivora::app {

namespace {

constexpr int firstLockedFailure = 5;
constexpr qint64 shortestLock = 30;
constexpr qint64 longestLock = 300;

}  // namespace

LoginThrottle& LoginThrottle::shared() {
  static LoginThrottle tables;
  return tables;
}

QString LoginThrottle::keyOf(const QString& code) { return code.trimmed().toLower(); }

std::optional<qint64> LoginThrottle::lockSeconds(int failures) {
  if (failures < firstLockedFailure) return std::nullopt;
  // Past 300 s the doubling no longer matters; capping the exponent keeps the shift defined.
  const int doublings = std::min(failures - firstLockedFailure, 4);
  // The 7th failure gives 30 << 2 = 120 s; the 9th gives 480, cut to 300.
  return std::clamp(shortestLock << doublings, shortestLock, longestLock);
}

std::optional<qint64> LoginThrottle::secondsLeft(const QString& key, const QDateTime& now) const {
  const auto until = lockedUntil_.constFind(key);
  if (until == lockedUntil_.cend() || now >= *until) return std::nullopt;
  // The division drops the part second, so 29,500 ms left reads as 30 and a running lock never
  // shows 0.
  return now.msecsTo(*until) / 1000 + 1;
}

std::optional<qint64> LoginThrottle::recordFailure(const QString& key, const QDateTime& now) {
  // A key not seen before starts from 0.
  const int failures = ++failures_[key];
  const std::optional<qint64> lock = lockSeconds(failures);
  if (lock) lockedUntil_.insert(key, now.addSecs(*lock));
  return lock;
}

void LoginThrottle::recordSuccess(const QString& key) {
  failures_.remove(key);
  lockedUntil_.remove(key);
}

}  // namespace zivora::app
