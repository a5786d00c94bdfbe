// The system's printers as the print system (CUPS, the Windows spooler) lists them.
#pragma once

#include "core/services/system_printers.h"

namespace zivora::app {

class QtSystemPrinters : public SystemPrinters {
 public:
  QStringList names() const override;
  std::vector<SystemPrinter> printers() const override;
};

}  // namespace zivora::app
