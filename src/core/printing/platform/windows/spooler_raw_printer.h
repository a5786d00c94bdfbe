// Raw print jobs through the Windows print spooler: a RAW document written with the spooler's
// own functions, run by a fixed PowerShell script.
#pragma once

#include <chrono>

#include "core/printing/raw_printer.h"

namespace zivora::printing {

class SpoolerRawPrinter : public RawPrinter {
 public:
  explicit SpoolerRawPrinter(std::chrono::milliseconds answerTimeout) : answerTimeout_(answerTimeout) {}

  // The script and the bytes are written to a temporary folder of this job only, readable by
  // this user only, and removed with it whatever the outcome. PowerShell gets the script, the
  // printer's name and the data file as separate arguments, never through a command shell, so
  // the name is never read as code.
  PrintResult send(const QString& printerName, const QByteArray& data) override;

 private:
  std::chrono::milliseconds answerTimeout_;
};

}  // namespace zivora::printing
