#pragma once

// Runs the registered benchmarks and ends with one line per comparison,
// "ratio <what>: <ours / baseline, two decimals>", so figures read the same everywhere.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zivora::bench {

// "ratio <what>: <ours / baseline, two decimals>".
inline void printRatio(const std::string& what, double ours, double baseline) {
  if (baseline <= 0) {
    std::printf("ratio %s: unavailable\n", what.c_str());
    return;
  }
  std::printf("ratio %s: %.2f\n", what.c_str(), ours / baseline);
}

// Comparisons whose two sides were measured side by side in one benchmark: {what, {ours, baseline}}
// medians, printed after the others.
inline std::map<std::string, std::pair<double, double>>& pairedMedians() {
  static std::map<std::string, std::pair<double, double>> kept;
  return kept;
}

inline void printPairedRatios() {
  for (const auto& [what, sides] : pairedMedians()) printRatio(what, sides.first, sides.second);
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // Wall time: a database round trip waits on another process, which CPU time would not see.
      const std::string name = run.benchmark_name();
      times_[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printRatio(const std::string& what, const std::string& ours, const std::string& baseline) const {
    const auto a = times_.find(ours);
    const auto b = times_.find(baseline);
    if (a == times_.end() || b == times_.end()) {
      bench::printRatio(what, 0, 0);
      return;
    }
    bench::printRatio(what, a->second, b->second);
  }

 private:
  std::map<std::string, double> times_;
};

// main() body: comparisons are {what, ours, baseline} benchmark names.
inline int runWithRatios(int argc, char** argv,
                         const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>& comparisons) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [what, names] : comparisons) reporter.printRatio(what, names.first, names.second);
  printPairedRatios();
  benchmark::Shutdown();
  return 0;
}

}  // namespace zivora::bench
