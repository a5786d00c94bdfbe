// How long the thread that makes it goes between two turns of its event loop: a timer there notes the longest wait
// between two of its ticks, on the clock and in the thread's own processor time, which other work of a busy machine
// (or of the sanitizers' threads) does not lengthen.
#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <string>

namespace zivora::test {

class EventLoopGaps {
 public:
  EventLoopGaps() {
    clock_.start();
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start(5);
  }

  // In ms, up to the last tick.
  qint64 longestWait() const { return longestWait_; }
  double longestWork() const { return longestWork_; }

 private:
  static double threadWorkMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
  }
  // The waits count from the first tick: what the test itself did before its thread turned the loop is no turn of it.
  void tick() {
    const qint64 at = clock_.elapsed();
    const double work = threadWorkMs();
    if (!turning_) {
      turning_ = true;
      lastTick_ = at;
      lastWork_ = work;
      return;
    }
    longestWait_ = std::max(longestWait_, at - lastTick_);
    longestWork_ = std::max(longestWork_, work - lastWork_);
    lastTick_ = at;
    lastWork_ = work;
  }

  QTimer timer_;
  QElapsedTimer clock_;
  bool turning_ = false;
  qint64 lastTick_ = 0;
  double lastWork_ = 0;
  qint64 longestWait_ = 0;
  double longestWork_ = 0;
};

// The thread never worked long on end without turning its event loop; the longest wait on the clock goes into the
// test's record. The shop's build answers within 100 ms; the tests run under the sanitizers, several times slower:
// they allow a few times that, still far below the seconds that reading a page of tens of megabytes on this thread
// takes. What the thread does is the program's work alone: the fake platform serves its pages from a thread of its own.
inline ::testing::AssertionResult answeredThroughout(const EventLoopGaps& gaps) {
  constexpr double kLongestWorkMs = 300.0;
  ::testing::Test::RecordProperty("longest_wait_ms", std::to_string(gaps.longestWait()));
  if (gaps.longestWork() < kLongestWorkMs) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the window worked " << gaps.longestWork() << " ms without answering (it waited "
                                     << gaps.longestWait() << " ms at most)";
}

}  // namespace zivora::test
