// One line of a sale as the till built it, stored by DatabaseService::saveSale.
#pragma once

#include <QString>
#include <optional>

namespace zivora {

// Goods taken back in the same cart have a negative quantity and subtotal.
struct SaleItemData {
  QString id{};
  std::optional<QString> productId{};
  std::optional<QString> variantId{};
  QString productName{};
  qint64 quantity = 0;
  double unitPrice = 0;
  double subtotal = 0;
  std::optional<QString> details{};
};

}  // namespace zivora
