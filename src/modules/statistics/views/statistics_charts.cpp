#include "modules/statistics/views/statistics_charts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/statistics/controllers/chart_scales.h"
#include "modules/statistics/controllers/period_figures.h"
#include "modules/statistics/views/bar_chart.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

QWidget* legend(const std::vector<BarSeries>& series, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 12, 0, 0);
  layout->setSpacing(16);
  for (const BarSeries& one : series) {
    auto* entry = new QLabel(row);
    entry->setTextFormat(Qt::RichText);
    entry->setText(QStringLiteral("<span style=\"color:%1;\">■</span>&nbsp;<span style=\"color:%2; font-size:12px;\">%3</span>")
                       .arg(one.colour.name(), AppColors::secondaryText.name(), one.name.toHtmlEscaped()));
    entry->setStyleSheet(QStringLiteral("border: none;"));
    layout->addWidget(entry);
  }
  layout->addStretch();
  return row;
}

QWidget* column(QWidget* first, QWidget* second) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  first->setParent(box);
  second->setParent(box);
  layout->addWidget(first);
  layout->addWidget(second);
  return box;
}

}  // namespace

QWidget* revenueChart(const PeriodFigures& figures) {
  const ChartFigures& charts = figures.charts;
  const RevenueBuckets buckets(figures.period);
  const struct {
    const char* name;
    QColor colour;
  } kinds[] = {{"Ventes comptoir", AppColors::primary},
               {"Commandes en ligne encaissées", AppColors::accent},
               {"Locations encaissées", AppColors::warning},
               {"Commandes clients encaissées", AppColors::pink}};
  std::vector<BarSeries> series;
  for (int kind = 0; kind < ChartFigures::SeriesCount; ++kind) {
    BarSeries one{translated(QString::fromUtf8(kinds[kind].name)), kinds[kind].colour, {}};
    for (const auto& bar : charts.revenue) one.values.push_back(bar[kind]);
    series.push_back(std::move(one));
  }
  const QLocale french(QLocale::French);
  QStringList labels;
  for (int bar = 0; bar < buckets.count(); ++bar) {
    const QDate day = buckets.start(bar).date();
    const QString pattern = buckets.monthly()         ? QStringLiteral("MMM")
                            : buckets.count() <= 10 ? QStringLiteral("ddd d")
                                                    : QStringLiteral("d");
    labels << (bar % buckets.labelEvery() == 0 ? french.toString(day, pattern) : QString());
  }
  auto* chart = new BarChart(series, labels, 260);
  if (!charts.hasEventPayments) series.pop_back();
  return column(chart, legend(series, nullptr));
}

QWidget* hourChart(const PeriodFigures& figures) {
  const auto& byHour = figures.charts.byHour;
  const std::optional<int> peak = peakHour(byHour);
  auto* heading = new QLabel;
  heading->setStyleSheet(QStringLiteral("color: %1; font-weight: 700; border: none;").arg(AppColors::primary.name()));
  if (!peak) return column(heading, new BarChart({}, {}, 200));
  heading->setText(translated(QStringLiteral("Heure de pointe : ")) + hourSpan(*peak));
  int first = 0;
  while (byHour[first] <= 0) ++first;
  int last = 23;
  while (byHour[last] <= 0) --last;
  first = qMax(0, first - 1);
  last = qMin(23, last + 1);
  BarSeries bars{translated(QStringLiteral("Ventes comptoir")), AppColors::lavender, {}};
  QStringList labels;
  const bool everyHour = last - first <= 12;
  for (int hour = first; hour <= last; ++hour) {
    bars.values.push_back(byHour[hour]);
    labels << (everyHour || hour % 2 == 0 ? QStringLiteral("%1h").arg(hour) : QString());
  }
  return column(heading, new BarChart({bars}, labels, 200, *peak - first, AppColors::accent));
}

QWidget* weekdayChart(const PeriodFigures& figures) {
  const auto& byWeekday = figures.charts.byWeekday;
  auto* heading = new QLabel;
  heading->setStyleSheet(QStringLiteral("color: %1; font-weight: 700; border: none;").arg(AppColors::primary.name()));
  int best = 0;
  for (int day = 1; day < 7; ++day) {
    if (byWeekday[day] > byWeekday[best]) best = day;
  }
  static const char* const kNames[] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
  static const char* const kShort[] = {"Lun", "Mar", "Mer", "Jeu", "Ven", "Sam", "Dim"};
  BarSeries bars{translated(QStringLiteral("Ventes")), AppColors::lavender, {byWeekday.begin(), byWeekday.end()}};
  QStringList labels;
  for (const char* name : kShort) labels << translated(QLatin1String(name));
  if (byWeekday[best] > 0) {
    heading->setText(translated(QStringLiteral("Meilleur jour : ")) + translated(QLatin1String(kNames[best])));
  }
  return column(heading, new BarChart({bars}, labels, 200, best, AppColors::primary));
}

}  // namespace zivora::app
