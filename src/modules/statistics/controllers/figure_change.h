// How a figure moved against the same figure of the previous period, in percent of the previous one's magnitude.
#pragma once

#include <QString>
#include <optional>

namespace zivora::app {

class FigureChange {
 public:
  FigureChange(double value, double previous);

  // (value − previous) ÷ |previous| × 100; none when |previous| is below 0.01, where a percentage says nothing.
  const std::optional<double>& percent() const { return percent_; }
  // A change of exactly 0 counts as rising.
  bool rising() const { return percent_ && *percent_ >= 0; }
  // A rise is good, or a fall for a figure where less is better (expenses, discounts, refunds); 0 is good for both.
  bool good(bool inverted) const;
  // The magnitude: one decimal below 10, none from 10 on, with a point as separator; "5.0 %", "150 %".
  QString figure() const;

 private:
  std::optional<double> percent_;
};

}  // namespace zivora::app
