/*
 * Values a slip from its movements without their sign: -4 at 2.5 counts 10.
 */
#include "modules/raw_materials/repositories/slip_view.h"

#include <cmath>

namespace zivora::app {

double SlipView::value() const {
  double total = 0;
  for (const MaterialMovement& movement : movements) total += std::abs(movement.quantity) * movement.unitCost.value_or(0);
  return total;
}

}  // namespace zivora::app
