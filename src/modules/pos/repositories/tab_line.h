// One cart line as a table's open bill stores it and the kitchen receives it.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/database/menu_choice.h"

namespace zivora::app {

struct TabLine {
  std::optional<QString> productId{};
  std::optional<QString> variantId{};
  QString name{};
  qint64 quantity = 0;
  double unitPrice = 0;
  std::optional<QString> details{};
  // The product's shop category, which decides the kitchen station; none without product.
  std::optional<QString> category{};
  bool sent = false;
  // The products chosen in a combo menu line.
  std::vector<MenuChoice> components{};
};

}  // namespace zivora::app
