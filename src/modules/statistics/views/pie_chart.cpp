/*
 * Builds a ring chart with its total in the hole and a table of amounts beside it, all in the
 * constructor. The entries first go through pieSections, and the ring and the table both walk that
 * result in the same order, so slices and table squares match in colour. Shares are measured
 * against the sum of those sections. Without a positive total the widget holds the empty chart
 * alone. New figures need a new PieChart, as nothing here updates an existing one.
 */
#include "modules/statistics/views/pie_chart.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>
#include <cmath>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/statistics/views/empty_chart.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

constexpr int kSide = 190;
// The hole and ring widths count here by their ratio: 52 / (52 + 38) gives a hole of about 0.58 of
// the ring's size.
constexpr double kHole = 52;
constexpr double kRing = 38;
// A section narrower than this share carries no figure.
constexpr double kLabelledShare = 0.08;

// `style` has to end with a semicolon, because further declarations are appended to it.
QLabel* styled(const QString& text, const QString& style, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(style + QStringLiteral(" border: none; background: transparent;"));
  return label;
}

// Needs `total` above 0, since each amount is divided by it; the constructor checks this first.
QWidget* ring(const std::vector<PieEntry>& sections, double total, QWidget* parent) {
  auto* pie = new QPieSeries;
  pie->setPieSize(1.0);
  pie->setHoleSize(kHole / (kHole + kRing));
  QFont bold;
  bold.setPixelSize(11);
  bold.setBold(true);
  for (const PieEntry& entry : sections) {
    const double share = entry.amount / total;
    auto* slice = pie->append(QStringLiteral("%1%").arg(std::lround(share * 100)), entry.amount);
    slice->setColor(entry.colour);
    // The white border leaves 2 px between sections.
    slice->setBorderColor(AppColors::surface);
    slice->setBorderWidth(2);
    // A share of 7.9 % is rounded to 8% in the text but stays under 0.08, so its label is hidden.
    slice->setLabelVisible(share >= kLabelledShare);
    slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
    slice->setLabelColor(Qt::white);
    slice->setLabelFont(bold);
  }
  auto* chart = new QChart;
  chart->addSeries(pie);
  chart->legend()->hide();
  chart->setBackgroundVisible(false);
  chart->setMargins(QMargins(0, 0, 0, 0));
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  auto* view = new QChartView(chart, parent);
  view->setRenderHint(QPainter::Antialiasing);
  view->setFixedSize(kSide, kSide);
  view->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
  // The layout lies over the chart view itself, with a stretch above and below, so the two lines
  // sit in the middle of the hole.
  auto* centre = new QVBoxLayout(view);
  centre->setSpacing(0);
  centre->addStretch();
  for (QLabel* line : {styled(translated(QStringLiteral("total")),
                              QStringLiteral("color: %1; font-size: 11px;").arg(AppColors::secondaryText.name()), view),
                       styled(compact(total), QStringLiteral("color: %1; font-size: 15px; font-weight: 700;").arg(AppColors::text.name()),
                              view)}) {
    line->setAlignment(Qt::AlignCenter);
    // Mouse events pass through the text to the chart under it.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    centre->addWidget(line);
  }
  centre->addStretch();
  return view;
}

}  // namespace

PieChart::PieChart(const std::vector<PieEntry>& entries, QWidget* parent) : QWidget(parent) {
  const std::vector<PieEntry> sections = pieSections(entries);
  double total = 0;
  for (const PieEntry& entry : sections) total += entry.amount;
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Written as a negation so that a NaN total is caught along with 0 and an empty list, before any
  // division.
  if (!(total > 0)) {
    layout->addWidget(emptyChart(this));
    return;
  }
  layout->setSpacing(20);
  layout->addWidget(ring(sections, total, this), 0, Qt::AlignVCenter);
  auto* lines = new QGridLayout;
  lines->setHorizontalSpacing(8);
  lines->setVerticalSpacing(8);
  for (int row = 0; row < int(sections.size()); ++row) {
    const PieEntry& entry = sections[row];
    auto* square = new QLabel(this);
    square->setFixedSize(10, 10);
    square->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px; border: none;").arg(entry.colour.name()));
    lines->addWidget(square, row, 0);
    lines->addWidget(styled(entry.label, QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::text.name()), this), row, 1);
    lines->addWidget(styled(formatWholeDinars(entry.amount),
                            QStringLiteral("color: %1; font-size: 12px; font-weight: 700;").arg(AppColors::text.name()), this),
                     row, 2, Qt::AlignRight);
    // Each share is rounded alone, so the column need not add up to 100: three equal amounts show
    // 33 % each, 99 in all.
    auto* share = styled(QStringLiteral("%1 %").arg(std::lround(entry.amount / total * 100)),
                         QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::secondaryText.name()), this);
    share->setFixedWidth(48);
    share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lines->addWidget(share, row, 3);
  }
  lines->setColumnStretch(1, 1);
  layout->addLayout(lines, 1);
}

}  // namespace zivora::app
