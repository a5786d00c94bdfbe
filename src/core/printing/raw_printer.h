// Sends a ready byte stream unchanged to a printer queue named by the system, bypassing its driver.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/printing/print_result.h"

namespace zivora::printing {

class RawPrinter {
 public:
  virtual ~RawPrinter() = default;

  // One job holding exactly `data`. Printed only when the whole stream was accepted; a queue that
  // does not exist, a refusal or a short write fails, and a queue that does not answer within the
  // implementation's bound is given up on. Safe to call from any thread; never throws.
  virtual PrintResult send(const QString& printerName, const QByteArray& data) = 0;
};

}  // namespace zivora::printing
