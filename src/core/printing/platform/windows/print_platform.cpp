/*
 * Chooses the Windows implementations: raw jobs get the 15000 ms answer limit, while page
 * documents go through Qt and are given none.
 */
#include "core/printing/print_platform.h"

#include "core/printing/platform/windows/qt_document_printer.h"
#include "core/printing/platform/windows/spooler_raw_printer.h"

namespace zivora::printing {

std::unique_ptr<RawPrinter> PrintPlatform::rawPrinter() {
  return std::make_unique<SpoolerRawPrinter>(kAnswerTimeout);
}

std::unique_ptr<DocumentPrinter> PrintPlatform::documentPrinter() {
  return std::make_unique<QtDocumentPrinter>();
}

}  // namespace zivora::printing
