// A ring of the statistics: one section per entry above 0, largest first, with its share when it is at least 8 %,
// the total in the hole, and beside it one line per entry with its amount and share.
#pragma once

#include <QWidget>
#include <vector>

#include "modules/statistics/controllers/chart_scales.h"

namespace zivora::app {

class PieChart : public QWidget {
  Q_OBJECT

 public:
  explicit PieChart(const std::vector<PieEntry>& entries, QWidget* parent = nullptr);
};

}  // namespace zivora::app
