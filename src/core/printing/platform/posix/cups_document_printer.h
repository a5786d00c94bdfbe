// Page documents sent to CUPS as PDF jobs, which the queue's filters turn into what its printer
// takes. Reports the server's verdict on the job, which Qt's own CUPS print engine drops.
#pragma once

#include <chrono>

#include "core/printing/document_printer.h"

namespace zivora::printing {

class CupsDocumentPrinter : public DocumentPrinter {
 public:
  explicit CupsDocumentPrinter(std::chrono::milliseconds answerTimeout) : answerTimeout_(answerTimeout) {}

  PrintResult print(const QString& printerName, const PrintDocument& document) override;

 private:
  std::chrono::milliseconds answerTimeout_;
};

}  // namespace zivora::printing
