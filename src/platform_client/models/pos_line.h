// One line of a till sale, as sent to the platform.
#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace zivora {

struct PosLine {
  QString productId;
  std::optional<QString> variantId;
  int quantity = 0;
  std::optional<double> unitPrice;

  // {"product_id", "variant_id" (null when none), "quantity", "unit_price" only when known}.
  QJsonObject toJson() const;
};

}  // namespace zivora
