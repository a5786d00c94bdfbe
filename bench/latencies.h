// Per-operation times of one benchmark run: each given to the benchmark as its iteration's time, and their median and
// 99th percentile reported as counters.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace zivora::bench {

class Latencies {
 public:
  void add(benchmark::State& state, std::chrono::steady_clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    state.SetIterationTime(seconds);
    micros_.push_back(seconds * 1e6);
  }
  void report(benchmark::State& state) {
    if (micros_.empty()) return;
    std::sort(micros_.begin(), micros_.end());
    state.counters["median_us"] = micros_[micros_.size() / 2];
    state.counters["p99_us"] = micros_[std::min(micros_.size() - 1, micros_.size() * 99 / 100)];
  }

 private:
  std::vector<double> micros_;
};

}  // namespace zivora::bench
