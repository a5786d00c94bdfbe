/*
 * Renders the document to a PDF in memory and only then submits a CUPS job, so a page that fails
 * to paint leaves nothing in the queue.
 */
#include "core/printing/platform/posix/cups_document_printer.h"

#include <cups/cups.h>

#include <exception>

#include "core/printing/platform/posix/cups_job.h"

namespace zivora::printing {

PrintResult CupsDocumentPrinter::print(const QString& printerName, const PrintDocument& document) {
  QByteArray pdf;
  try {
    pdf = document.toPdf();
  } catch (const std::exception& error) {
    return PrintResult::failed(QString::fromUtf8(error.what()));
  }
  return CupsJob::submit(printerName, document.title, CUPS_FORMAT_PDF, pdf, answerTimeout_);
}

}  // namespace zivora::printing
