// Where a sale is stored: the daily number and reference it was stored under.
#pragma once

#include <QString>

namespace zivora {

struct StoredSale {
  qint64 ticketNumber = 0;
  QString reference;
};

}  // namespace zivora
