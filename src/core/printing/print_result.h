// How one print ended: printed, failed, or given up on because the printer or its server did not
// answer in time.
#pragma once

#include <QString>

namespace zivora::printing {

class PrintResult {
 public:
  enum class Status { Printed, Failed, NoAnswer };

  static PrintResult printed() { return PrintResult(Status::Printed, {}); }
  // `detail` says what went wrong, for the log.
  static PrintResult failed(QString detail) { return PrintResult(Status::Failed, std::move(detail)); }
  static PrintResult noAnswer(QString detail) { return PrintResult(Status::NoAnswer, std::move(detail)); }
  // Failed before anything reached the printer, for a reason the user is told in `explanation`.
  static PrintResult refused(QString detail, QString explanation) {
    PrintResult result(Status::Failed, std::move(detail));
    result.explanation_ = std::move(explanation);
    return result;
  }

  Status status() const { return status_; }
  const QString& detail() const { return detail_; }
  // True only when every byte or page was accepted.
  explicit operator bool() const { return status_ == Status::Printed; }

  // What the user is told when it did not print; empty when it did.
  QString message(const QString& printerName) const;

 private:
  PrintResult(Status status, QString detail) : status_(status), detail_(std::move(detail)) {}

  Status status_;
  QString detail_;
  QString explanation_;
};

}  // namespace zivora::printing
