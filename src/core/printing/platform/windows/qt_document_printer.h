// Page documents printed through Qt's print support on a printer that Windows names.
#pragma once

#include "core/printing/document_printer.h"

namespace zivora::printing {

class QtDocumentPrinter : public DocumentPrinter {
 public:
  PrintResult print(const QString& printerName, const PrintDocument& document) override;
};

}  // namespace zivora::printing
