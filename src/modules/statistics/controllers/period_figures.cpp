/*
 * Derives the online, average and margin figures from the stored sums on each call.
 */
#include "modules/statistics/controllers/period_figures.h"

#include "core/database/centimes.h"

namespace zivora::app {

double PeriodFigures::onlineRevenue() const {
  if (!onlineOrders) return 0;
  qint64 total = 0;
  // Whole centimes add up without the drift of summed doubles.
  for (const StoreOrder& order : *onlineOrders) total += centimes(order.total);
  return dinars(total);
}

double PeriodFigures::averageBasket() const {
  const qint64 count = salesCount + (onlineOrders ? qint64(onlineOrders->size()) : 0);
  return count == 0 ? 0 : (counterRevenue() + onlineRevenue()) / double(count);
}

double PeriodFigures::margin() const {
  // Refunds can take the revenue below 0, where a percentage would mislead.
  const double total = revenue();
  return total > 0 ? netRevenue() / total * 100 : 0;
}

}  // namespace zivora::app
