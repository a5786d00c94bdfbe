// Takings of the storage core written by a till whose network to the shared PostgreSQL database holds their block past
// the till's bound and delivers it afterwards: each is either stored and told stored, or not stored and told not
// stored; entered again, it counts once.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "support/network_till.h"

namespace zivora {
namespace {

using NetworkTakingsTest = test::NetworkTill;

TEST_P(NetworkTakingsTest, ASaleAReturnOrADebtPaymentHeldOnTheNetworkIsToldAsItEnded) {
  openTill(hurried());
  addProduct(QStringLiteral("farine"), 100);
  service().saveSale(test::cashSale(QStringLiteral("sold"), {test::line(QStringLiteral("farine"), 5)}));
  addCustomerDebt(QStringLiteral("debt"), 1000);
  const Taking takings[] = {
      {"a sale", "sales",
       [this](const QString& id) { till().saveSale(test::cashSale(id, {test::line(QStringLiteral("farine"), 1)})); }},
      {"a return", "returns",
       [this](const QString& id) {
         till().saveReturn(test::takingBack(id, QStringLiteral("sold"), {test::line(QStringLiteral("farine"), 1)}));
       }},
      {"a debt payment", "debt_payments",
       [this](const QString& id) {
         till().payDebt(QStringLiteral("customer"), QStringLiteral("debt"), QStringLiteral("u1"), QStringLiteral("Samia"),
                        100, TakingId{id});
       }},
  };
  for (const Taking& taking : takings) holdThenDeliver(taking);
}

// The till could not look for the sale it lost (the server was out of reach) and reopens its database: the reopened
// database still ends the lost connection's server process before it looks, so that the sale, delivered late by the
// network, is not stored after the till found it absent.
TEST_P(NetworkTakingsTest, ASaleLostBeforeTheDatabaseIsReopenedIsStillEndedBeforeItIsLookedFor) {
  openTill(hurried());
  addProduct(QStringLiteral("farine"), 100);
  const Taking sale{"a sale", "sales", [this](const QString& id) {
                      till().saveSale(test::cashSale(id, {test::line(QStringLiteral("farine"), 1)}));
                    }};
  network().holdFrom(int(tripsOf(sale)));
  network().refuseNew(true);
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  EXPECT_EQ(attempt(sale, id), Told::Unknown);
  network().refuseNew(false);
  ASSERT_EQ(till().initDb(), std::nullopt);

  EXPECT_FALSE(till().storedSale(id).has_value());
  network().release();
  waitForTheLostConnection();
  EXPECT_EQ(storedUnder(sale, id), 0);
}

INSTANTIATE_TEST_SUITE_P(Postgres, NetworkTakingsTest, ::testing::Values(testing::Engine::Postgres),
                         testing::engineName);

}  // namespace
}  // namespace zivora
