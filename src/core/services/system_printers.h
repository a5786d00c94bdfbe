// The printers installed on this computer, as the system names them.
#pragma once

#include <QStringList>

namespace zivora {

class SystemPrinters {
 public:
  virtual ~SystemPrinters() = default;
  virtual QStringList names() const = 0;
};

}  // namespace zivora
