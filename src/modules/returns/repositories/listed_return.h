// One return as the returns list shows it: the row and the daily number of the sale it came from.
#pragma once

#include <optional>

#include "core/database/schema/tables/returns_table.h"

namespace zivora::app {

struct ListedReturn {
  Return row;
  // None when the return names no sale or its sale no longer exists.
  std::optional<qint64> originalTicket;
};

// The header figures over every return.
struct ReturnFigures {
  qint64 returns = 0;
  qint64 refunds = 0;
  qint64 exchanges = 0;
  double amount = 0;
};

}  // namespace zivora::app
