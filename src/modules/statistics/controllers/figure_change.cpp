/*
 * Works the change out once, on construction; the other methods only read it.
 */
#include "modules/statistics/controllers/figure_change.h"

#include <cmath>

namespace zivora::app {

FigureChange::FigureChange(double value, double previous) {
  // Dividing by the magnitude keeps the direction: −200 to −100 gives +50, a rise.
  if (std::abs(previous) >= 0.01) percent_ = (value - previous) / std::abs(previous) * 100;
}

bool FigureChange::good(bool inverted) const {
  if (!percent_) return true;
  return inverted ? *percent_ <= 0 : *percent_ >= 0;
}

QString FigureChange::figure() const {
  if (!percent_) return {};
  const double magnitude = std::abs(*percent_);
  return QString::number(magnitude, 'f', magnitude < 10 ? 1 : 0) + QStringLiteral(" %");
}

}  // namespace zivora::app
