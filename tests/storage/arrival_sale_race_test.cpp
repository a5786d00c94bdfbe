// A stock arrival and a sale of the same product on two tills at the same moment, on the real
// PostgreSQL server: the stock and the weighted-average purchase price end as if one had followed
// the other.
#include <gtest/gtest.h>

#include <future>
#include <latch>

#include "support/sale_writes_support.h"

namespace zivora {
namespace {

class ArrivalSaleRaceTest : public test::WritesTest {};

TEST_P(ArrivalSaleRaceTest, EndAsIfOneFollowedTheOther) {
  constexpr qint64 kStock = 10;
  constexpr double kPrice = 100;
  constexpr qint64 kSold = 3;
  constexpr qint64 kReceived = 10;
  constexpr double kCost = 130;
  // The two orders one after the other: the arrival sees the stock before or after the sale.
  const double arrivalFirst = (double(kStock) * kPrice + double(kReceived) * kCost) / double(kStock + kReceived);
  const double saleFirst =
      (double(kStock - kSold) * kPrice + double(kReceived) * kCost) / double(kStock - kSold + kReceived);

  DatabaseService sellingTill(store());
  DatabaseService receivingTill(store());
  ASSERT_EQ(sellingTill.initDb(), std::nullopt);
  ASSERT_EQ(receivingTill.initDb(), std::nullopt);
  int saleFirstRounds = 0;
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    const QString product = QStringLiteral("p%1").arg(round);
    addProduct(product, kStock, kPrice);
    std::latch start(2);
    auto sale = std::async(std::launch::async, [&] {
      start.arrive_and_wait();
      sellingTill.saveSale(test::cashSale(QStringLiteral("s%1").arg(round), {test::line(product, kSold)}));
    });
    auto arrival = std::async(std::launch::async, [&] {
      start.arrive_and_wait();
      receivingTill.receiveStock(product, kReceived, false, kCost);
    });
    sale.get();
    arrival.get();

    EXPECT_EQ(stockOf(product), kStock - kSold + kReceived);
    EXPECT_EQ(warehouseStockOf(product), kStock + 50 - kSold + kReceived);
    const double price = *real(QStringLiteral("SELECT purchase_price FROM products WHERE id = ?"), {product});
    EXPECT_TRUE(price == arrivalFirst || price == saleFirst) << price;
    if (price == saleFirst) ++saleFirstRounds;
  }
  RecordProperty("sale_first_rounds", saleFirstRounds);
}

INSTANTIATE_TEST_SUITE_P(Postgres, ArrivalSaleRaceTest, ::testing::Values(testing::Engine::Postgres),
                         testing::engineName);

}  // namespace
}  // namespace zivora
