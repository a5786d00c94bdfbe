// One print job sent to a queue of the CUPS server that the system names (CUPS_SERVER, the
// client configuration, or the local scheduler).
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>

#include "core/printing/print_result.h"

namespace zivora::printing {

class CupsJob {
 public:
  // `format` is the document's MIME type ("application/vnd.cups-raw" passes the bytes to the
  // printer untouched). The server must answer every step within `answerTimeout`, else the job is
  // given up on (and cancelled when it was created).
  static PrintResult submit(const QString& queue, const QString& title, const char* format,
                            const QByteArray& data, std::chrono::milliseconds answerTimeout);
};

}  // namespace zivora::printing
