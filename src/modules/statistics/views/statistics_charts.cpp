/*
 * Turns one period's figures into ready widgets for the statistics page. The public functions read
 * the figures, prepare series, pie entries or grid rows, and hand them to BarChart, PieChart or
 * ShareBar. The widgets are built without a parent, so the caller has to place them in a layout or
 * under a parent that then owns them. Nothing is kept between calls and texts are translated while
 * building, so a new language or new figures mean building the widgets again.
 */
#include "modules/statistics/views/statistics_charts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/expenses/controllers/expense_category.h"
#include "modules/statistics/controllers/chart_scales.h"
#include "modules/statistics/controllers/period_figures.h"
#include "modules/statistics/views/bar_chart.h"
#include "modules/statistics/views/empty_chart.h"
#include "modules/statistics/views/pie_chart.h"
#include "modules/statistics/views/share_bar.h"
#include "widgets/elided_label.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

// One coloured square and name per series, in rich text so that both colours fit in a single
// label; the name is escaped because it is set inside HTML.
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

// Stacks two widgets without a gap and takes both over as children of a new box, which itself has
// no parent yet.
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

// The defaults come before `style`, so a later declaration in it wins: the rank badge in
// topProducts sets its own background this way.
QLabel* textOf(const QString& text, const QString& style) {
  auto* label = new QLabel(text);
  label->setStyleSheet(QStringLiteral("border: none; background: transparent; ") + style);
  return label;
}

// "+ 1 200 DA", or with the minus sign U+2212 for an amount below 0.
QString signedDinars(double amount) {
  return (amount >= 0 ? QStringLiteral("+ ") : QStringLiteral("\u2212 ")) + formatWholeDinars(std::abs(amount));
}

}  // namespace

// Kinds are matched by position: kinds[kind] names and colours the values at bar[kind], so the
// table has to keep the order of the ChartFigures series and hold an entry for each of them.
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
  QStringList tips;
  for (int bar = 0; bar < buckets.count(); ++bar) {
    const QDate day = buckets.start(bar).date();
    const QString pattern = buckets.monthly()         ? QStringLiteral("MMM")
                            : buckets.count() <= 10 ? QStringLiteral("ddd d")
                                                    : QStringLiteral("d");
    // A skipped label stays in the list as an empty string so that labels, tips and values keep
    // the same index; with a step of 5, bars 0, 5 and 10 are named.
    labels << (bar % buckets.labelEvery() == 0 ? french.toString(day, pattern) : QString());
    tips << french.toString(day, buckets.monthly() ? QStringLiteral("MMMM yyyy") : QStringLiteral("ddd d MMM"));
  }
  // 600 is shared among the bars and held between 4 and 26: 7 bars give 85, cut to 26; 30 give 20;
  // 200 give 3, raised to 4. The count must be above 0 for the division.
  auto* chart = new BarChart(series, labels, tips, 260, std::clamp(600 / int(buckets.count()), 4, 26));
  // The chart has already been built with the full list; the legend alone drops its last entry,
  // which is why client orders have to stay last in `kinds`.
  if (!charts.hasEventPayments) series.pop_back();
  return column(chart, legend(series, nullptr));
}

QWidget* hourChart(const PeriodFigures& figures) {
  const auto& byHour = figures.charts.byHour;
  const std::optional<int> peak = peakHour(byHour);
  auto* heading = new QLabel;
  heading->setStyleSheet(QStringLiteral("color: %1; font-weight: 700; border: none;").arg(AppColors::primary.name()));
  if (!peak) return column(heading, emptyChart(nullptr));
  heading->setText(translated(QStringLiteral("Heure de pointe : ")) + hourSpan(*peak));
  // Neither scan has a bound, so both depend on the return above: a peak has to mean that some
  // hour is above 0.
  int first = 0;
  while (byHour[first] <= 0) ++first;
  int last = 23;
  while (byHour[last] <= 0) --last;
  // Takings from 9 to 18 widen to 8 to 19; the limits keep the span within 0 to 23.
  first = qMax(0, first - 1);
  last = qMin(23, last + 1);
  BarSeries bars{translated(QStringLiteral("Ventes comptoir")), AppColors::lavender, {}};
  QStringList labels;
  QStringList tips;
  // Up to 13 bars are all labelled; beyond that the even hours alone, so 7 to 21 shows 8h, 10h and
  // on to 20h.
  const bool everyHour = last - first <= 12;
  for (int hour = first; hour <= last; ++hour) {
    bars.values.push_back(byHour[hour]);
    labels << (everyHour || hour % 2 == 0 ? QStringLiteral("%1h").arg(hour) : QString());
    tips << hourSpan(hour);
  }
  // The highlighted bar is an index into the drawn hours, not an hour: a peak at 17 with 8 as the
  // first hour is bar 9.
  return column(heading, new BarChart({bars}, labels, tips, 200, 14, *peak - first, AppColors::accent));
}

QWidget* weekdayChart(const PeriodFigures& figures) {
  const auto& byWeekday = figures.charts.byWeekday;
  auto* heading = new QLabel;
  heading->setStyleSheet(QStringLiteral("color: %1; font-weight: 700; border: none;").arg(AppColors::primary.name()));
  int best = 0;
  // The strict comparison leaves a tie to the earlier day.
  for (int day = 1; day < 7; ++day) {
    if (byWeekday[day] > byWeekday[best]) best = day;
  }
  // Plain ASCII names, so QLatin1String reads them correctly; names with accents need fromUtf8, as
  // in the other tables.
  static const char* const kNames[] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
  static const char* const kShort[] = {"Lun", "Mar", "Mer", "Jeu", "Ven", "Sam", "Dim"};
  BarSeries bars{translated(QStringLiteral("Ventes")), AppColors::lavender, {byWeekday.begin(), byWeekday.end()}};
  QStringList labels;
  for (const char* name : kShort) labels << translated(QLatin1String(name));
  QStringList tips;
  for (const char* name : kNames) tips << translated(QLatin1String(name));
  // With no takings `best` is still 0, so the amount is checked before a day is named.
  if (byWeekday[best] > 0) heading->setText(translated(QStringLiteral("Meilleur jour : ")) + tips[best]);
  // Runs from the bottom (y 1) to the top (y 0) in units of the painted shape, so the blend fits a
  // bar of any height.
  QLinearGradient violetToMagenta(0, 1, 0, 0);
  violetToMagenta.setCoordinateMode(QGradient::ObjectBoundingMode);
  violetToMagenta.setColorAt(0, AppColors::primary);
  violetToMagenta.setColorAt(1, AppColors::accent);
  return column(heading, new BarChart({bars}, labels, tips, 200, 26, best, violetToMagenta));
}

// Salaries and advances are recognised by key before the lookup, so expenseCategory receives the
// remaining keys alone; these two get their name and colour here.
QWidget* spendingPie(const PeriodFigures& figures) {
  std::vector<PieEntry> entries;
  for (const GroupAmount& group : figures.charts.spending) {
    if (group.key == QLatin1String("salary")) {
      entries.push_back({translated(QStringLiteral("Salaires")), group.amount, AppColors::sky});
    } else if (group.key == QLatin1String("advance")) {
      entries.push_back({translated(QStringLiteral("Acomptes salariés")), group.amount, AppColors::teal});
    } else {
      const ExpenseCategory& category = expenseCategory(group.key);
      entries.push_back({translated(category.label), group.amount, category.colour});
    }
  }
  return new PieChart(entries);
}

QWidget* paymentPie(const PeriodFigures& figures) {
  const struct {
    const char* method;
    const char* label;
    QColor colour;
  } known[] = {{"cash", "Espèces", AppColors::success},
               {"tpe", "TPE / carte", AppColors::indigo},
               {"debt", "Crédit client", AppColors::warning}};
  std::vector<PieEntry> entries;
  for (const GroupAmount& group : figures.charts.payments) {
    // Starts as the fallback, the stored key in a muted colour, and is replaced when the key is in
    // `known`.
    PieEntry entry{group.key, group.amount, AppColors::mutedText};
    for (const auto& method : known) {
      if (group.key == QLatin1String(method.method)) entry = {translated(QString::fromUtf8(method.label)), group.amount, method.colour};
    }
    entries.push_back(std::move(entry));
  }
  return new PieChart(entries);
}

// Costs are entered negated, and that sign then decides the sign shown, the colour of the amount
// and the opacity of the bar. The bars all start at the same edge and show sizes, not a running
// total.
QWidget* waterfall(const PeriodFigures& figures) {
  struct Row {
    const char* label;
    double amount;
    QColor colour;
  };
  std::vector<Row> rows{{"Ventes comptoir (brut)", figures.counterGross, AppColors::primary},
                        {"Remboursements", -figures.refundsTotal, AppColors::error},
                        {"Commandes en ligne encaissées", figures.onlineRevenue(), AppColors::accent},
                        {"Locations encaissées", figures.rentalRevenue(), AppColors::warning}};
  if (figures.eventRevenue() > 0) rows.push_back({"Commandes clients encaissées", figures.eventRevenue(), AppColors::pink});
  rows.push_back({"Charges diverses", -figures.otherExpenses, AppColors::warning});
  rows.push_back({"Salaires", -figures.salaries, AppColors::sky});
  rows.push_back({"Acomptes salariés", -figures.advances, AppColors::teal});
  // Starting at 1 avoids a division by 0 when all rows are 0. With 80 000 as the largest size, a
  // refund of 4 000 fills 0.05 of its bar.
  double scale = 1;
  for (const Row& row : rows) scale = std::max(scale, std::abs(row.amount));

  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  int line = 0;
  for (const Row& row : rows) {
    auto* label = textOf(translated(QString::fromUtf8(row.label)),
                         QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::text.name()));
    label->setFixedWidth(200);
    grid->addWidget(label, line, 0);
    QColor colour = row.colour;
    colour.setAlphaF(row.amount >= 0 ? 0.9f : 0.55f);
    // The floor of 0.02 keeps a sliver visible: 500 against 80 000 would be 0.006, and a row of 0
    // would draw nothing.
    grid->addWidget(new ShareBar(std::max(0.02, std::abs(row.amount) / scale), colour, 14), line, 1);
    auto* amount = textOf(signedDinars(row.amount), QStringLiteral("color: %1; font-size: 12px; font-weight: 700;")
                                                        .arg((row.amount >= 0 ? AppColors::text : AppColors::error).name()));
    amount->setFixedWidth(120);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(amount, line, 2);
    ++line;
  }
  auto* divider = new QFrame;
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(AppColors::divider.name()));
  grid->addWidget(divider, line++, 0, 1, 3);
  // The result comes from netRevenue(), not from adding the rows, so a row added above leaves it
  // unchanged.
  const double net = figures.netRevenue();
  const QString netColour = (net >= 0 ? AppColors::success : AppColors::error).name();
  grid->addWidget(textOf(translated(QStringLiteral("Chiffre d’affaires NET")),
                         QStringLiteral("color: %1; font-size: 14px; font-weight: 700;").arg(AppColors::text.name())),
                  line, 0);
  auto* result = textOf(formatWholeDinars(net), QStringLiteral("color: %1; font-size: 17px; font-weight: 800;").arg(netColour));
  result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(result, line, 1, 1, 2);
  grid->setColumnStretch(1, 1);
  return box;
}

QWidget* topProducts(const PeriodFigures& figures) {
  const std::vector<ProductSales>& products = figures.charts.topProducts;
  if (products.empty()) return emptyChart(nullptr);
  // The first product sets the full bar, so the list has to arrive sorted by amount, largest
  // first. Against a first of 40 000, a product of 10 000 fills a quarter of the width.
  const double first = products.front().amount;
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  for (int rank = 0; rank < int(products.size()); ++rank) {
    const ProductSales& product = products[rank];
    const bool podium = rank < 3;
    auto* badge = textOf(QString::number(rank + 1),
                         QStringLiteral("color: %1; background: %2; border-radius: 12px; font-size: 12px; font-weight: 700;")
                             .arg((podium ? AppColors::surface : AppColors::primary).name(),
                                  (podium ? AppColors::primary : AppColors::lavender).name()));
    badge->setFixedSize(24, 24);
    badge->setAlignment(Qt::AlignCenter);
    grid->addWidget(badge, rank, 0);
    auto* name = new ElidedLabel(1);
    name->setFullText(product.name);
    name->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 700; border: none;").arg(AppColors::text.name()));
    auto* bar = new ShareBar(first > 0 ? product.amount / first : 0, AppColors::primary, 6, AppColors::lavender);
    grid->addWidget(column(name, bar), rank, 1);
    auto* quantity = textOf(QStringLiteral("× %1").arg(product.quantity),
                            QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::secondaryText.name()));
    quantity->setFixedWidth(60);
    quantity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(quantity, rank, 2);
    auto* amount = textOf(formatWholeDinars(product.amount),
                          QStringLiteral("color: %1; font-size: 13px; font-weight: 700;").arg(AppColors::text.name()));
    amount->setFixedWidth(110);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(amount, rank, 3);
  }
  grid->setColumnStretch(1, 1);
  return box;
}

}  // namespace zivora::app
