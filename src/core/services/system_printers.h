// The printers installed on this computer, as the system names and describes them.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zivora {

// One printer: its name, and its model and location as the system records them (empty when unknown).
struct SystemPrinter {
  QString name;
  QString model;
  QString location;
};

class SystemPrinters {
 public:
  virtual ~SystemPrinters() = default;
  virtual QStringList names() const = 0;
  // The same printers with their model and location; a system that tells only names gives those.
  virtual std::vector<SystemPrinter> printers() const {
    std::vector<SystemPrinter> described;
    for (const QString& name : names()) described.push_back({name, {}, {}});
    return described;
  }
};

}  // namespace zivora
