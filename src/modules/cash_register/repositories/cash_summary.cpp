/*
 * Adds a session's cash figures in whole centimes and turns only the sums back into dinars, so
 * binary fractions do not pile up.
 */
#include "modules/cash_register/repositories/cash_summary.h"

#include "core/database/centimes.h"

namespace zivora::app {

namespace {

double movementsOf(const std::vector<CashMovement>& movements, QLatin1StringView type) {
  qint64 total = 0;
  for (const CashMovement& movement : movements) {
    if (movement.type == type) total += centimes(movement.amount);
  }
  return dinars(total);
}

}  // namespace

double CashSummary::cashIn() const { return movementsOf(movements, QLatin1StringView("in")); }

double CashSummary::cashOut() const { return movementsOf(movements, QLatin1StringView("out")); }

double CashSummary::expected() const {
  // Float 5000, cash sales 1200.50, refunds 200 and 1000 out: 500000 + 120050 - 20000 - 100000 =
  // 500050 centimes, so 5000.50 dinars.
  return dinars(centimes(session.openingFloat) + centimes(cashSales) - centimes(refunds) + centimes(debtCollections) +
                centimes(rentalCash) + centimes(orderCash) + centimes(cashIn()) - centimes(cashOut()));
}

}  // namespace zivora::app
