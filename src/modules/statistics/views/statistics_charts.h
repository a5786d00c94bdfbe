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

}  // namespace zivora::app
