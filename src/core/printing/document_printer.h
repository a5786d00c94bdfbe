// The system's printing service for page documents (product labels): prints on a printer named
// by the system, without a dialog.
#pragma once

#include <QString>

#include "core/printing/print_document.h"
#include "core/printing/print_result.h"

namespace zivora::printing {

class DocumentPrinter {
 public:
  virtual ~DocumentPrinter() = default;

  // One job of the document's page. Printed only when the printer's queue accepted all of it.
  // Safe to call from any thread; never throws.
  virtual PrintResult print(const QString& printerName, const PrintDocument& document) = 0;
};

}  // namespace zivora::printing
