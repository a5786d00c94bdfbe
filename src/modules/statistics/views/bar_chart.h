// The bar charts of the statistics: stacked series over labelled positions, horizontal grid lines only, no border,
// compact axis numbers, a dark tip over the bar under the pointer, and the text "Pas encore de données sur cette
// période." when there is nothing to draw.
#pragma once

#include <QBrush>
#include <QColor>
#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;

namespace zivora::app {

struct BarSeries {
  QString name;
  QColor colour;
  std::vector<double> values;
};

class BarChart : public QWidget {
  Q_OBJECT

 public:
  // `labels`: one per position, empty where none is written; `tips`: the name of each position in its tip;
  // `barPixels`: the width of every bar. `highlight`: the position of a single series drawn with `highlightBrush`
  // instead of the series' colour (the peak), none when negative.
  BarChart(const std::vector<BarSeries>& series, const QStringList& labels, const QStringList& tips, int height,
           int barPixels, int highlight = -1, const QBrush& highlightBrush = {}, QWidget* parent = nullptr);

 private:
  QStringList tips_;
  QLabel* tip_ = nullptr;
};

}  // namespace zivora::app
