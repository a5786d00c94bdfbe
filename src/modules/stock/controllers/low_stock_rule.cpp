/*
 * Picks the level a product's stock is held against and compares the two strictly.
 */
#include "modules/stock/controllers/low_stock_rule.h"

namespace zivora::app {

qint64 LowStockRule::alertLevel(const Product& product, int threshold) {
  return product.minStockAlert >= 1 ? product.minStockAlert : threshold;
}

bool LowStockRule::isLow(const Product& product, int threshold) {
  // At a level of 5, a stock of 4 is low and 5 is not.
  return product.warehouseStock < alertLevel(product, threshold);
}

}  // namespace zivora::app
