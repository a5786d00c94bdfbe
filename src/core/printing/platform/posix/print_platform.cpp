/*
 * Chooses the CUPS implementations behind both factories; each call builds a new printer that the
 * caller owns, with the same 15000 ms answer limit.
 */
#include "core/printing/print_platform.h"

#include "core/printing/platform/posix/cups_document_printer.h"
#include "core/printing/platform/posix/cups_raw_printer.h"

namespace zivora::printing {

std::unique_ptr<RawPrinter> PrintPlatform::rawPrinter() {
  return std::make_unique<CupsRawPrinter>(kAnswerTimeout);
}

std::unique_ptr<DocumentPrinter> PrintPlatform::documentPrinter() {
  return std::make_unique<CupsDocumentPrinter>(kAnswerTimeout);
}

}  // namespace zivora::printing
