// A raw printer that keeps every job it is handed instead of printing it; for tests only.
#pragma once

#include <QByteArray>
#include <QString>
#include <deque>
#include <mutex>
#include <vector>

#include "core/printing/raw_printer.h"

namespace zivora::test {

class RecordingRawPrinter : public printing::RawPrinter {
 public:
  struct Job {
    QString printerName;
    QByteArray data;
  };

  // Records the job and answers with the next planned result, or printed when none is left.
  printing::PrintResult send(const QString& printerName, const QByteArray& data) override;

  // The results of the next jobs, in order.
  void plan(std::vector<printing::PrintResult> results);
  std::vector<Job> jobs() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Job> jobs_;
  std::deque<printing::PrintResult> planned_;
};

}  // namespace zivora::test
