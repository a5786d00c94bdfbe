// The printing services of the system the program runs on: CUPS on Linux, the print spooler on
// Windows.
#pragma once

#include <chrono>
#include <memory>

#include "core/printing/document_printer.h"
#include "core/printing/raw_printer.h"

namespace zivora::printing {

class PrintPlatform {
 public:
  // How long a print server or spooler may stay silent before a job is given up on.
  static constexpr std::chrono::milliseconds kAnswerTimeout{15000};

  static std::unique_ptr<RawPrinter> rawPrinter();
  static std::unique_ptr<DocumentPrinter> documentPrinter();
};

}  // namespace zivora::printing
