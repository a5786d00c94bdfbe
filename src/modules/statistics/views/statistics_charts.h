// The charts of the statistics page, each built from one period's figures.
#pragma once

class QWidget;

namespace zivora::app {

struct PeriodFigures;

// Counter sales, online orders, rentals and event orders stacked per day, or per month beyond 62 days, with the legend.
QWidget* revenueChart(const PeriodFigures& figures);
// Counter takings per hour around the trading hours, the busiest one named above and drawn in magenta.
QWidget* hourChart(const PeriodFigures& figures);
// Counter sales, online orders and rental payments per weekday, Monday first, the best day named above.
QWidget* weekdayChart(const PeriodFigures& figures);
// The expenses of every type as a ring, salaries and advances apart, the others by category.
QWidget* spendingPie(const PeriodFigures& figures);
// The counter sales by payment method as a ring, a method outside the known ones under its stored text.
QWidget* paymentPie(const PeriodFigures& figures);
// From the gross counter sales to the net result: each gain and cost as a bar of its size, then the result.
QWidget* waterfall(const PeriodFigures& figures);
// The eight best sellers ranked, each with its bar against the first, its quantity and its amount.
QWidget* topProducts(const PeriodFigures& figures);

}  // namespace zivora::app
