/*
 * Decides whether a product has an amount to show, then leaves the choice of amount to
 * ProductPrice::effective.
 */
#include "modules/pos/views/product_texts.h"

#include "core/database/product_price.h"
#include "core/database/schema/tables/products_table.h"
#include "core/utils/french_formats.h"

namespace zivora::app {

namespace {

// A regular price of 0 counts as a price; a promotional price of 0 does not.
bool priced(const Product& product) { return product.price.has_value() || product.promoPrice.value_or(0) > 0; }

}  // namespace

QString displayPrice(const Product& product) {
  if (!priced(product)) return QStringLiteral("- DA");
  return formatPlainDinars(ProductPrice::effective(product));
}

QString displayPrice(const Product& product, const Product& variant) {
  return priced(variant) ? displayPrice(variant) : displayPrice(product);
}

}  // namespace zivora::app
