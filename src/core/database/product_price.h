// The price a product sells at: its promotional price while that is a real reduction.
#pragma once

namespace zivora {

struct Product;

class ProductPrice {
 public:
  // The promotional price when above 0 and below the price (or without price), else the price,
  // else 0.
  static double effective(const Product& product);
  // A variant's own effective price, or the product's when the variant has no price and no
  // promotional price above 0.
  static double ofVariant(const Product& product, const Product& variant);
};

}  // namespace zivora
