// Per-operation times of one benchmark run: each given to the benchmark as its iteration's time, and their median and
// 99th percentile reported as counters.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace zivora::bench {

// Sorts the values; 0 when there are none.
inline double median(std::vector<double>& values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Of values already sorted; 0 when there are none.
inline double p99(const std::vector<double>& sorted) {
  return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
}

inline double micros(std::chrono::steady_clock::duration elapsed) {
  return std::chrono::duration<double, std::micro>(elapsed).count();
}

class Latencies {
 public:
  void add(benchmark::State& state, std::chrono::steady_clock::duration elapsed) {
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    micros_.push_back(bench::micros(elapsed));
  }
  void report(benchmark::State& state) {
    if (micros_.empty()) return;
    state.counters["median_us"] = median();
    state.counters["p99_us"] = p99(micros_);
  }
  // The median of the times added so far.
  double median() {
    return bench::median(micros_);
  }

 private:
  std::vector<double> micros_;
};

}  // namespace zivora::bench
