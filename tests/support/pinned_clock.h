// A till's clock stopped at a moment the test chooses, with the machine's time zone pinned while it lives: what the
// pieces given it take for "now" and "today" is the same whatever zone the machine keeps and whatever hour the test
// runs at, a run that crosses midnight included.
#pragma once

#include <QDateTime>
#include <functional>
#include <mutex>

#include "support/pinned_time_zone.h"

namespace zivora::test {

class PinnedClock {
 public:
  // `time` on `day`, local time of `zone`.
  PinnedClock(const char* zone, QDate day, QTime time) : zone_(zone), moment_(day, time) {}
  PinnedClock(const PinnedClock&) = delete;
  PinnedClock& operator=(const PinnedClock&) = delete;

  // Read on the database threads too.
  QDateTime now() const {
    std::lock_guard lock(mutex_);
    return moment_;
  }
  QDate today() const { return now().date(); }
  void set(const QDateTime& moment) {
    std::lock_guard lock(mutex_);
    moment_ = moment.toLocalTime();
  }
  // For a DatabaseService or a controller, which must not outlive this clock.
  std::function<QDateTime()> reader() const {
    return [this] { return now(); };
  }

 private:
  PinnedTimeZone zone_;
  mutable std::mutex mutex_;
  QDateTime moment_;
};

}  // namespace zivora::test
