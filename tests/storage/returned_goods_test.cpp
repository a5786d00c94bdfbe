// What the write of a return gives back for goods, on both engines: each unit its share of what its sale charged
// (its subtotals less its discount), to the centime, so that taking back all of a sale in any steps gives back
// exactly what it charged; and goods from a sale on credit lower what its debt still owes before any money goes back.
#include <gtest/gtest.h>

#include <QUuid>

#include "core/database/new_return.h"
#include "core/database/sale_refused.h"
#include "core/database/sync_payloads.h"
#include "core/database/table_statements.h"
#include "support/sale_writes_support.h"

namespace zivora {
namespace {

class ReturnedGoodsTest : public test::WritesTest {
 protected:
  void SetUp() override {
    WritesTest::SetUp();
    if (HasFatalFailure()) return;
    addProduct("a", 10);
    addProduct("b", 10);
  }

  static SaleItemData sold(const QString& productId, qint64 quantity, double unitPrice) {
    return {.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
            .productId = productId,
            .productName = productId,
            .quantity = quantity,
            .unitPrice = unitPrice,
            .subtotal = unitPrice * double(quantity)};
  }

  // 3 × 333.33 and 2 × 150: 1299.99 DA, of which the discount takes 130 (a reseller's 10 %).
  void sell(const QString& saleId, const QString& method = "cash", double discount = 130) {
    NewSale sale = test::cashSale(saleId, {sold("a", 3, 333.33), sold("b", 2, 150)});
    sale.total = 1299.99;
    sale.discount = discount;
    sale.paymentMethod = method;
    sale.reference = saleId.toUpper().leftJustified(8, 'X');
    service().saveSale(sale);
  }

  struct Back {
    const char* productId;
    qint64 quantity;
    double subtotal;
  };
  NewReturn taking(const QString& saleId, const std::vector<Back>& lines, double debtDeducted = 0) {
    NewReturn taken{.returnId = QUuid::createUuid().toString(QUuid::WithoutBraces), .ticketNumber = 1, .saleId = saleId};
    for (const Back& line : lines) {
      taken.items.push_back({.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                             .productId = line.productId,
                             .productName = line.productId,
                             .quantity = line.quantity,
                             .unitPrice = line.subtotal / double(line.quantity),
                             .subtotal = line.subtotal});
      taken.total += line.subtotal;
    }
    taken.debtDeducted = debtDeducted;
    taken.payload = SyncPayloads::saleReturn(taken.returnId, taken.items, taken.total);
    return taken;
  }

  // Stores a cart that only takes goods back, with its sale, as the till does; the sale's id.
  QString takeBack(const NewReturn& taken) {
    NewSale carrier = test::cashSale(QUuid::createUuid().toString(QUuid::WithoutBraces), {});
    carrier.total = -taken.total;
    service().saveSale(carrier, {taken});
    return carrier.saleId;
  }

  double returnedFor(const QString& saleId) {
    return real("SELECT COALESCE(SUM(total), 0) FROM returns WHERE sale_id = ?", {saleId}).value_or(-1);
  }
};

TEST_P(ReturnedGoodsTest, EachUnitGoesBackAtItsShareOfWhatTheSaleChargedAndTheWholeSaleAtExactlyThat) {
  // 1169.99 charged: the 3 "a" 899.99 (299.99, 300, 300 as they come back), the 2 "b" 270.
  const struct {
    const char* name;
    std::vector<std::vector<Back>> steps;
  } ways[] = {
      {"all at once", {{{"a", 3, 899.99}, {"b", 2, 270}}}},
      {"line by line", {{{"b", 2, 270}}, {{"a", 3, 899.99}}}},
      {"unit by unit", {{{"b", 1, 135}}, {{"a", 1, 299.99}}, {{"a", 1, 300}}, {{"b", 1, 135}}, {{"a", 1, 300}}}},
      {"two units, then the last", {{{"a", 2, 599.99}, {"b", 1, 135}}, {{"a", 1, 300}, {"b", 1, 135}}}},
  };
  int sale = 0;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    const QString saleId = QStringLiteral("sale-%1").arg(++sale);
    sell(saleId);
    for (const std::vector<Back>& step : way.steps) takeBack(taking(saleId, step));
    EXPECT_EQ(returnedFor(saleId), 1169.99) << "what the sale charged, never more";
  }

  // What a unit gave before its sale's discount, or what another unit of it gives, is refused,
  // and nothing is written.
  sell("refused");
  const qint64 sales = count("sales");
  for (const std::vector<Back>& wrong : std::vector<std::vector<Back>>{
           {{"a", 1, 333.33}}, {{"a", 1, 300}}, {{"a", 3, 999.99}}, {{"b", 2, 300}}, {{"a", 3, 899.99}, {"b", 2, 300}}}) {
    EXPECT_THROW(takeBack(taking("refused", wrong)), SaleRefused) << wrong.front().subtotal;
    EXPECT_THROW(service().saveReturn(taking("refused", wrong)), SaleRefused);
  }
  EXPECT_EQ(count("sales"), sales);
  EXPECT_EQ(returnedFor("refused"), 0);
}

TEST_P(ReturnedGoodsTest, GoodsPaidWithPointsComeBackForNothing) {
  sell("points", "cash", 1299.99);
  takeBack(taking("points", {{"a", 1, 0}}));
  EXPECT_THROW(takeBack(taking("points", {{"a", 1, 333.33}})), SaleRefused);
  takeBack(taking("points", {{"a", 2, 0}, {"b", 2, 0}}));
  EXPECT_EQ(returnedFor("points"), 0);
}

// A debt of 1299.99 of which 300 was paid: what goods from its sale are worth comes off what it
// still owes, and only what is beyond that goes back as money.
TEST_P(ReturnedGoodsTest, GoodsFromASaleOnCreditLowerItsDebtBeforeAnyMoneyGoesBack) {
  const struct {
    const char* name;
    std::vector<Back> goods;
    double deducted;
    double amount;  // what the debt comes to after
    bool paid;
  } cases[] = {
      {"less than it owes", {{"b", 2, 300}}, 300, 999.99, false},
      {"as much as it owes", {{"a", 3, 999.99}}, 999.99, 300, true},
      {"more than it owes", {{"a", 3, 999.99}, {"b", 2, 300}}, 999.99, 300, true},
  };
  int sale = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString saleId = QStringLiteral("credit-%1").arg(++sale);
    sell(saleId, "debt", 0);
    const QString debt = QStringLiteral("debt-%1").arg(sale);
    sql::insert(database(), database().customerDebts(),
                CustomerDebtsCompanion::insert({.id = debt,
                                                .customerId = QStringLiteral("c"),
                                                .customerName = QStringLiteral("Client c"),
                                                .amount = 1299.99,
                                                .saleReference = saleId.toUpper().leftJustified(8, 'X'),
                                                .isPaid = false,
                                                .dueDate = QDateTime::currentDateTime(),
                                                .createdAt = QDateTime::currentDateTime()}));
    service().payDebt("customer", debt, "u1", "Samia", 300);

    // Priced before a payment or another return of it, the split is refused.
    EXPECT_THROW(takeBack(taking(saleId, c.goods, c.deducted - 100)), SaleRefused);
    EXPECT_EQ(real("SELECT amount FROM customer_debts WHERE id = ?", {debt}), 1299.99);
    const QString carrier = takeBack(taking(saleId, c.goods, c.deducted));
    const auto book = sql::selectOne(database(), database().customerDebts(), "WHERE id = ?", {debt});
    ASSERT_TRUE(book);
    EXPECT_EQ(book->amount, c.amount);
    EXPECT_EQ(book->paidAmount, 300) << "the payments stay";
    EXPECT_EQ(book->isPaid, c.paid);
    EXPECT_EQ(real("SELECT debt_deducted FROM sales WHERE id = ?", {carrier}), c.deducted) << "not money out";
    // Nothing is owed any more: a payment of it is refused.
    if (c.paid) {
      EXPECT_THROW(service().payDebt("customer", debt, "u1", "Samia", 1), std::exception);
    }
  }
}

// A sale earned its customer 100 points, of which he spent 80 since: a return of its goods takes back the 20 he
// holds and keeps back the value the till gave the 80 gone; priced from other points than he holds as it writes,
// it is refused and writes nothing.
TEST_P(ReturnedGoodsTest, PointsTheGoodsEarnedThatTheCustomerSpentSinceAreKeptBackAsTheTillFoundThem) {
  addCustomer("k", 0);
  NewSale sale = test::cashSale("earning", {sold("a", 3, 333.33), sold("b", 2, 150)}, QStringLiteral("k"));
  sale.total = 1299.99;
  sale.reference = QStringLiteral("EARNING1");
  sale.pointsEarned = 100;
  service().saveSale(sale);
  service().redeemCustomerPoints("k", 80);
  const auto pointsOfK = [this] { return integer("SELECT points FROM customers WHERE id = 'k'").value_or(-1); };
  const auto goneBy = [&](qint64 gone) {
    NewReturn taken = taking("earning", {{"a", 3, 999.99}, {"b", 2, 300}});
    taken.pointsGone = gone;
    taken.pointsKeptBack = double(gone) * 1.5;
    return taken;
  };
  for (const qint64 wrong : {0, 79, 100}) {
    SCOPED_TRACE(wrong);
    for (const bool alone : {false, true}) {
      try {
        alone ? service().saveReturn(goneBy(wrong)) : void(takeBack(goneBy(wrong)));
        ADD_FAILURE() << "stored";
      } catch (const SaleRefused& refusal) {
        EXPECT_EQ(refusal.reason(), SaleRefused::Reason::PointsChanged);
      }
    }
  }
  EXPECT_EQ(count("returns"), 0);
  EXPECT_EQ(pointsOfK(), 20);

  const QString carrier = takeBack(goneBy(80));
  EXPECT_EQ(pointsOfK(), 0);
  EXPECT_EQ(real("SELECT points_kept_back FROM sales WHERE id = ?", {carrier}), 120) << "as the till kept it back";
  EXPECT_EQ(returnedFor("earning"), 1299.99);
}

ZIVORA_ON_BOTH_ENGINES(ReturnedGoodsTest);

}  // namespace
}  // namespace zivora
