// A stored stock slip of raw materials with its movements, for display.
#pragma once

#include <vector>

#include "core/database/schema/tables/material_movements_table.h"
#include "core/database/schema/tables/material_slips_table.h"

namespace zivora::app {

struct SlipView {
  MaterialSlip slip;
  std::vector<MaterialMovement> movements;

  // The absolute quantity times the unit cost, summed over the movements; none counts 0.
  double value() const;
};

}  // namespace zivora::app
