/*
 * Sorts a difference by size, then sign: -0.005 is Exact, -0.01 a Shortage.
 */
#include "core/utils/cash_gap.h"

#include <cmath>

namespace zivora {

CashGap cashGapOf(double difference) {
  if (std::fabs(difference) < 0.01) return CashGap::Exact;
  return difference > 0 ? CashGap::Excess : CashGap::Shortage;
}

}  // namespace zivora
