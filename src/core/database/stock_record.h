// A stock movement a return records for one of its lines ("return", positive quantity).
#pragma once

#include <QString>
#include <optional>

namespace zivora {

struct StockRecord {
  QString productId{};
  qint64 quantity = 0;
  QString type{};
  std::optional<QString> variantId{};
};

}  // namespace zivora
