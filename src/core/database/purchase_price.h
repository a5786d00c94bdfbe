// The weighted-average purchase price of a product after a stock arrival.
#pragma once

#include <QtGlobal>

namespace zivora {

class PurchasePrice {
 public:
  // (stock × price + quantity × unit cost) / (stock + quantity), weighted by the counts before and
  // received. Without positive stock before and after the arrival (sales may have taken the count
  // below 0) there is nothing to average with, and the arrival's unit cost is the price; the
  // result is always finite. Throws std::invalid_argument for a unit cost that is not finite.
  static double afterArrival(qint64 stock, double price, qint64 quantity, double unitCost);
};

}  // namespace zivora
