/*
 * Resolves a selling price from optional ones, a variant falling back to its product as a whole,
 * never field by field.
 */
#include "core/database/product_price.h"

#include "core/database/schema/tables/products_table.h"

namespace zivora {

double ProductPrice::effective(const Product& product) {
  const double promo = product.promoPrice.value_or(0);
  if (promo > 0 && (!product.price || promo < *product.price)) return promo;
  return product.price.value_or(0);
}

double ProductPrice::ofVariant(const Product& product, const Product& variant) {
  // A variant with only a promotion of 5 sells at 5.
  if (!variant.price && !(variant.promoPrice.value_or(0) > 0)) return effective(product);
  return effective(variant);
}

}  // namespace zivora
