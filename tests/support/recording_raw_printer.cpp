/*
 * Answers print jobs from a script: send stores each job, then takes its result from the front of
 * the plan, one mutex guarding both lists.
 */
#include "support/recording_raw_printer.h"

namespace zivora::test {

printing::PrintResult RecordingRawPrinter::send(const QString& printerName, const QByteArray& data) {
  std::lock_guard lock(mutex_);
  jobs_.push_back({printerName, data});
  if (planned_.empty()) return printing::PrintResult::printed();
  printing::PrintResult result = planned_.front();
  planned_.pop_front();
  return result;
}

void RecordingRawPrinter::plan(std::vector<printing::PrintResult> results) {
  std::lock_guard lock(mutex_);
  // Replaces what was left of an earlier plan; recorded jobs stay.
  planned_.assign(results.begin(), results.end());
}

std::vector<RecordingRawPrinter::Job> RecordingRawPrinter::jobs() const {
  std::lock_guard lock(mutex_);
  return jobs_;
}

}  // namespace zivora::test
