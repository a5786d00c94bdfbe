/*
 * Builds a stacked bar chart once, in the constructor, from series that share the same positions.
 * The values are summed per position first, and these totals set the height of the amount axis and
 * later the text and place of the tip. The chart then gets its series, its axes and its view, and
 * the hover signals of the bar sets move a single label over the bars. With nothing to draw, a
 * placeholder takes the place of all this.
 */
#include "modules/statistics/views/bar_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/statistics/controllers/chart_scales.h"
#include "modules/statistics/views/empty_chart.h"

namespace zivora::app {

namespace {

// Zeros and negative values count as nothing to draw, as does an empty list.
bool anyAbove(const std::vector<BarSeries>& series) {
  return std::any_of(series.begin(), series.end(), [](const BarSeries& one) {
    return std::any_of(one.values.begin(), one.values.end(), [](double value) { return value > 0; });
  });
}

}  // namespace

BarChart::BarChart(const std::vector<BarSeries>& series, const QStringList& labels, const QStringList& tips, int height,
                   int barPixels, int highlight, const QBrush& highlightBrush, QWidget* parent)
    : QWidget(parent), tips_(tips) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Leaving here keeps `tip_` null, which is harmless to the hover code because its connections
  // are made only at the end.
  if (!anyAbove(series)) {
    layout->addWidget(emptyChart(this));
    return;
  }
  auto* stacked = new QStackedBarSeries;
  double top = 0;
  // One total per label, so a series must not hold more values than there are labels.
  std::vector<double> totals(labels.size(), 0);
  for (const BarSeries& one : series) {
    auto* set = new QBarSet(one.name);
    set->setColor(one.colour);
    set->setBorderColor(one.colour);
    for (std::size_t i = 0; i < one.values.size(); ++i) {
      set->append(one.values[i]);
      totals[i] += one.values[i];
    }
    stacked->append(set);
  }
  if (highlight >= 0 && series.size() == 1) {
    // The highlighted bar moves to a set of its own, which alone can be painted with a gradient.
    QBarSet* plain = stacked->barSets().front();
    auto* highlighted = new QBarSet(series.front().name);
    highlighted->setBrush(highlightBrush);
    highlighted->setPen(Qt::NoPen);
    // Values 3, 8, 5 with highlight 1 become 3, 0, 5 in the plain set and 0, 8, 0 in the
    // highlighted one. One of the two is 0 at every position, so the stack keeps its height and
    // `totals` stays right.
    for (int i = 0; i < plain->count(); ++i) highlighted->append(i == highlight ? plain->at(i) : 0);
    plain->replace(highlight, 0);
    stacked->append(highlighted);
  }
  for (double total : totals) top = std::max(top, total);
  const AmountAxis axis = amountAxis(top);

  auto* chart = new QChart;
  // The chart takes ownership of the series and, further down, of the axes. Each must be added to
  // the chart before `attachAxis` ties them together.
  chart->addSeries(stacked);
  chart->legend()->hide();
  chart->setBackgroundVisible(false);
  chart->setMargins(QMargins(0, 0, 0, 0));
  chart->setAnimationOptions(QChart::SeriesAnimations);
  chart->setAnimationDuration(150);
  // The series sizes its bars as a share of a position's width: the share that keeps them `barPixels` wide.
  connect(chart, &QChart::plotAreaChanged, stacked, [stacked, barPixels, positions = labels.size()](const QRectF& area) {
    if (area.width() <= 0 || positions == 0) return;
    // Runs again whenever the plot area changes size. With 300 px for 10 positions, a position is
    // 30 px wide and a bar of 12 px needs a share of 0.4; the cap at 1.0 keeps crowded bars from
    // overlapping.
    stacked->setBarWidth(std::min(1.0, barPixels / (area.width() / positions)));
  });
  QFont small = font();
  small.setPixelSize(10);
  auto* positions = new QBarCategoryAxis;
  // Positions without a label still need a distinct category name.
  QStringList categories;
  for (int i = 0; i < labels.size(); ++i) categories << (labels[i].isEmpty() ? QString(i + 1, QChar(u'\u200B')) : labels[i]);
  positions->append(categories);
  positions->setGridLineVisible(false);
  positions->setLabelsFont(small);
  positions->setLabelsColor(AppColors::secondaryText);
  positions->setLineVisible(false);
  chart->addAxis(positions, Qt::AlignBottom);
  stacked->attachAxis(positions);
  auto* amounts = new QValueAxis;
  amounts->setRange(0, axis.top());
  // Ticks include both ends: 4 steps need 5 of them.
  amounts->setTickCount(axis.steps + 1);
  amounts->setLabelsFont(small);
  amounts->setLabelsColor(AppColors::secondaryText);
  amounts->setGridLineColor(AppColors::divider);
  amounts->setLineVisible(false);
  amounts->setLabelFormat(QStringLiteral("%.0f"));
  chart->addAxis(amounts, Qt::AlignLeft);
  stacked->attachAxis(amounts);
  // Compact numbers on the amount axis: the axis writes its own ticks, so they are relabelled as a category axis.
  auto* ticks = new QCategoryAxis;
  // Puts a label at its value, level with the grid line, instead of in the middle of the category
  // below it.
  ticks->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  const QStringList lineLabels = axis.labels();
  // The lines go in from the bottom up, because a category whose end value is not above the
  // previous one is refused.
  for (int line = 0; line < lineLabels.size(); ++line) {
    // Category names must differ: invisible spaces tell equal texts apart.
    ticks->append(lineLabels[line] + QString(line, QChar(u'\u200B')), axis.step * line);
  }
  // Must be the same range as that of `amounts`, or the written numbers would not match the bars.
  ticks->setRange(0, axis.top());
  ticks->setLabelsFont(small);
  ticks->setLabelsColor(AppColors::secondaryText);
  ticks->setGridLineColor(AppColors::divider);
  ticks->setLineVisible(false);
  amounts->setVisible(false);
  chart->addAxis(ticks, Qt::AlignLeft);
  stacked->attachAxis(ticks);

  auto* view = new QChartView(chart, this);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumHeight(height);
  view->setMaximumHeight(height);
  view->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
  layout->addWidget(view);

  tip_ = new QLabel(this);
  tip_->setObjectName(QStringLiteral("barTip"));
  tip_->setAlignment(Qt::AlignCenter);
  tip_->setWordWrap(true);
  tip_->setMaximumWidth(120);
  // Without this the tip could take the pointer from the bar under it, ending the hover that shows
  // it.
  tip_->setAttribute(Qt::WA_TransparentForMouseEvents);
  tip_->setStyleSheet(QStringLiteral("background: %1; color: white; font-weight: 700; font-size: 12px; border-radius: 6px; "
                                     "padding: 4px 8px;")
                          .arg(AppColors::text.name()));
  tip_->hide();
  for (QBarSet* set : stacked->barSets()) {
    // `totals` is captured by value because it must outlive the constructor. The tip gives the
    // total of the whole stack, whichever of its sets is hovered.
    connect(set, &QBarSet::hovered, this, [this, totals, view, stacked](bool over, int position) {
      if (!over) {
        tip_->hide();
        return;
      }
      tip_->setText(tips_.value(position) + QLatin1Char('\n') + formatWholeDinars(totals[position]));
      // The tip's width and height are read below, so it must already have the size of its new
      // text.
      tip_->adjustSize();
      // Centred on the bar, just above its top.
      const QPointF top = view->chart()->mapToPosition(QPointF(position, totals[position]), stacked);
      const QPoint at = view->mapTo(this, view->mapFromScene(view->chart()->mapToScene(top)));
      // In a chart 300 px wide, a tip of 80 px over a bar at x 20 starts at 0 instead of -20, and
      // over a bar at 290 at 220 instead of 250. The inner maximum keeps the upper bound from
      // falling below 0, which `std::clamp` does not allow.
      tip_->move(std::clamp(at.x() - tip_->width() / 2, 0, std::max(0, width() - tip_->width())),
                 std::max(0, at.y() - tip_->height() - 6));
      tip_->show();
      tip_->raise();
    });
  }
}


}  // namespace zivora::app
