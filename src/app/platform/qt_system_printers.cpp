/*
 * Asks QPrinterInfo again on each call, for the names alone or for name, model and location
 * together, and keeps no list between calls.
 */
#include "app/platform/qt_system_printers.h"

#include <QPrinterInfo>

namespace zivora::app {

QStringList QtSystemPrinters::names() const { return QPrinterInfo::availablePrinterNames(); }

std::vector<SystemPrinter> QtSystemPrinters::printers() const {
  std::vector<SystemPrinter> described;
  for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters()) {
    described.push_back({printer.printerName(), printer.makeAndModel(), printer.location()});
  }
  return described;
}

}  // namespace zivora::app
