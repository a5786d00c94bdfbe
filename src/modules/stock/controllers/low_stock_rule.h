// Whether a product's shelf stock is below the level at which it must be ordered again.
#pragma once

#include "core/database/schema/tables/products_table.h"

namespace zivora::app {

class LowStockRule {
 public:
  // The product's own alert level when it is 1 or more, else the shop's threshold.
  static qint64 alertLevel(const Product& product, int threshold);
  // Its `warehouse_stock` strictly below its alert level.
  static bool isLow(const Product& product, int threshold);
};

}  // namespace zivora::app
