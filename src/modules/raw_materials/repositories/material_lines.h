// The lines of a slip and of a recipe while they are being entered.
#pragma once

#include <QString>
#include <optional>

namespace zivora::app {

struct SlipLine {
  QString materialId;
  double quantity = 0;
  std::optional<double> unitCost = std::nullopt;
};

// The quantity of the material that ONE unit sold uses up.
struct RecipeLine {
  QString materialId;
  double quantity = 0;
};

}  // namespace zivora::app
