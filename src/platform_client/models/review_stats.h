// The shop's review figures: counts by state, the average, the spread of ratings and the last 30 days.
#pragma once

#include <QJsonObject>
#include <array>
#include <optional>

namespace zivora {

struct ReviewStats {
  int total = 0;
  int pending = 0;
  int approved = 0;
  int rejected = 0;
  std::optional<double> average;
  std::array<int, 5> distribution{};  // the counts of the ratings 1 to 5
  int last30DaysCount = 0;
  std::optional<double> last30DaysAverage;

  static ReviewStats fromJson(const QJsonObject& json);
};

}  // namespace zivora
