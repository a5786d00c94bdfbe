/*
 * Hands the bytes to CUPS in the raw format under the fixed job title "Ticket", within the time
 * limit given at construction.
 */
#include "core/printing/platform/posix/cups_raw_printer.h"

#include <cups/cups.h>

#include "core/printing/platform/posix/cups_job.h"

namespace zivora::printing {

PrintResult CupsRawPrinter::send(const QString& printerName, const QByteArray& data) {
  return CupsJob::submit(printerName, QStringLiteral("Ticket"), CUPS_FORMAT_RAW, data, answerTimeout_);
}

}  // namespace zivora::printing
