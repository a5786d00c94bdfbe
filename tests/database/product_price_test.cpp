// The price a product and a variant line sell at.
#include <gtest/gtest.h>

#include "core/database/product_price.h"
#include "core/database/schema/tables/products_table.h"

namespace zivora {
namespace {

// Stands in for a product as well as a variant line. All other fields stay value-initialised, so
// only the two prices can decide the result.
Product priced(std::optional<double> price, std::optional<double> promo) {
  Product product{};
  product.price = price;
  product.promoPrice = promo;
  return product;
}

TEST(ProductPriceTest, ThePromotionCountsOnlyWhenItIsAboveZeroAndBelowThePrice) {
  const struct {
    std::optional<double> price;
    std::optional<double> promo;
    // With no price there is nothing for the promotion to stay below: 200 alone gives 200, while
    // -5 is not above zero and gives 0.
    double effective;
  } cases[] = {{250, 200, 200},           {250, 0, 250},
               {250, 250, 250},           {250, 300, 250},
               {std::nullopt, 200, 200},  {std::nullopt, std::nullopt, 0},
               {250, std::nullopt, 250},  {std::nullopt, -5, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ProductPrice::effective(priced(c.price, c.promo)), c.effective)
        << "price " << c.price.value_or(-1) << " promo " << c.promo.value_or(-1);
  }
}

TEST(ProductPriceTest, AVariantWithoutAPriceOfItsOwnSellsAtItsProductsPrice) {
  const Product product = priced(500, 450);
  const struct {
    std::optional<double> price;
    std::optional<double> promo;
    // The product itself sells at 450. A variant promotion of 0 counts as none and leaves 450, but
    // a variant price of 0 is a price of its own and gives 0.
    double line;
  } cases[] = {{std::nullopt, std::nullopt, 450}, {std::nullopt, 0, 450}, {600, std::nullopt, 600},
               {600, 550, 550},                   {std::nullopt, 300, 300}, {0, std::nullopt, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ProductPrice::ofVariant(product, priced(c.price, c.promo)), c.line)
        << "variant price " << c.price.value_or(-1) << " promo " << c.promo.value_or(-1);
  }
}

}  // namespace
}  // namespace zivora
