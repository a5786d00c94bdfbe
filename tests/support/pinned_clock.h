// A till's clock stopped at a moment the test chooses, with the machine's time zone pinned while it lives: what the
// pieces given it take for "now" and "today" is the same whatever zone the machine keeps and whatever hour the test
// runs at, a run that crosses midnight included.
#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <functional>
#include <mutex>

#include "support/pinned_time_zone.h"

namespace zivora::test {

class PinnedClock {
 public:
  // `time` on `day`, local time of `zone`.
  PinnedClock(const char* zone, QDate day, QTime time) : zone_(zone), moment_(QDateTime(day, time).toUTC()) {}
  // The moment that many seconds after the epoch, read in `zone`: for a till that must stay near the database
  // server's clock, the computer's time when the test began. (A local time read before the zone was pinned would be
  // read again in the pinned zone, hours away.)
  PinnedClock(const char* zone, qint64 secondsSinceEpoch)
      : zone_(zone), moment_(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, QTimeZone::utc())) {}
  PinnedClock(const PinnedClock&) = delete;
  PinnedClock& operator=(const PinnedClock&) = delete;

  // As the computer's clock gives it, a local time; read on the database threads too.
  QDateTime now() const {
    std::lock_guard lock(mutex_);
    return moment_.toLocalTime();
  }
  QDate today() const { return now().date(); }
  // For a DatabaseService or a controller, which must not outlive this clock.
  std::function<QDateTime()> reader() const {
    return [this] { return now(); };
  }

 private:
  PinnedTimeZone zone_;
  mutable std::mutex mutex_;
  QDateTime moment_;  // in UTC
};

}  // namespace zivora::test
