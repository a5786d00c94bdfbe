/*
 * Blends the cost of a stock arrival into the purchase price.
 */
#include "core/database/purchase_price.h"

#include <cmath>
#include <stdexcept>

namespace zivora {

double PurchasePrice::afterArrival(qint64 stock, double price, qint64 quantity, double unitCost) {
  if (!std::isfinite(unitCost)) throw std::invalid_argument("The unit cost of a stock arrival must be a finite number");
  if (stock <= 0 || stock + quantity <= 0) return unitCost;
  // 10 units at 2 and 30 at 4 give 140 / 40 = 3.5.
  const double average = (double(stock) * price + double(quantity) * unitCost) / double(stock + quantity);
  // An overflow or a non-finite old price ends here.
  return std::isfinite(average) ? average : unitCost;
}

}  // namespace zivora
