// Raw print jobs as CUPS jobs of the raw document format: the bytes reach the printer unchanged.
#pragma once

#include <chrono>

#include "core/printing/raw_printer.h"

namespace zivora::printing {

class CupsRawPrinter : public RawPrinter {
 public:
  explicit CupsRawPrinter(std::chrono::milliseconds answerTimeout) : answerTimeout_(answerTimeout) {}

  PrintResult send(const QString& printerName, const QByteArray& data) override;

 private:
  std::chrono::milliseconds answerTimeout_;
};

}  // namespace zivora::printing
