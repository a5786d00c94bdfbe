// One returned line as the till built it, stored by DatabaseService::saveReturn.
#pragma once

#include <QString>
#include <optional>

namespace zivora {

// The quantity is positive.
struct ReturnItemData {
  QString id{};
  std::optional<QString> productId{};
  std::optional<QString> variantId{};
  QString productName{};
  qint64 quantity = 0;
  double unitPrice = 0;
  double subtotal = 0;
};

}  // namespace zivora
