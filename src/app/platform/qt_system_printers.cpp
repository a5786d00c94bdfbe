#include "app/platform/qt_system_printers.h"

#include <QPrinterInfo>

namespace zivora::app {

QStringList QtSystemPrinters::names() const { return QPrinterInfo::availablePrinterNames(); }

}  // namespace zivora::app
