// What the statistics charts draw of one period, bucketed while the rows stream past so no row is kept.
#pragma once

#include <array>
#include <vector>

namespace zivora::app {

struct ChartFigures {
  enum Series { Counter, Online, Rentals, Events, SeriesCount };

  // Dinars per revenue bar (see RevenueBuckets) and series; refunds and kept deposits are not drawn.
  std::vector<std::array<double, SeriesCount>> revenue;
  bool hasEventPayments = false;
  // Counter sales by local hour of the day.
  std::array<double, 24> byHour{};
  // Counter sales, online orders and rental payments by local weekday, Monday first.
  std::array<double, 7> byWeekday{};
};

}  // namespace zivora::app
