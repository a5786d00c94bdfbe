// What goes back to a customer for goods taken back at the till, on both engines: what was paid for them, one
// figure from the payment dialog to the stored return, the sale's change, the receipt, the drawer and the debt book;
// for a sale with a reseller's discount, paid partly or wholly with loyalty points, or on credit and partly paid
// back, taken back whole or line by line; and a payment of a debt on another till at the moment its goods come back.
#include <gtest/gtest.h>

#include <thread>

#include "core/database/centimes.h"
#include "core/utils/french_formats.h"
#include "modules/pos/controllers/customer_picker.h"
#include "modules/pos/controllers/return_lookup.h"
#include "modules/pos/views/till_payment_dialog.h"
#include "pos_fixture.h"

namespace zivora {
namespace {

using app::FidelityConfig;

// The amount the payment dialog shows beside `caption`; none while that row is hidden.
std::optional<QString> shownBeside(const QWidget& dialog, const QString& caption) {
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (test::readable(label->text()) != caption || !label->isVisible()) continue;
    for (const QLabel* other : label->parentWidget()->findChildren<QLabel*>()) {
      if (other != label) return test::readable(other->text());
    }
  }
  return std::nullopt;
}

class ReturnedMoneyTest : public test::PosTest {
 protected:
  // How the sale the goods come back from was paid.
  enum class Paid { Cash, Reseller, SomePoints, AllPoints, OnCreditPartlyPaidBack };

  // A sale of 3 × 333.33 and 2 × 150 (1299.99 DA); what the customer paid for it, in centimes.
  struct Origin {
    Sale sale;
    qint64 paid = 0;
  };

  // What one return at the till came to: what went back as money, what came off the debt and what
  // stayed in the till for the points its goods earned that the customer had spent, in centimes.
  struct Step {
    qint64 refund = 0;
    qint64 deducted = 0;
    qint64 kept = 0;
  };

  void SetUp() override {
    PosTest::SetUp();
    if (HasFatalFailure()) return;
    add({.id = "a", .price = 333.33});
    add({.id = "b", .price = 150});
    loyalty->setFidelityEnabled(true);
    loyalty->setConversionType(FidelityConfig::amount);
    loyalty->setPerPoint(1);
    service().setSetting("printer_name", "Caisse");
    loadProducts();
    session = cashRegister->open(5000, cashier);
  }

  Sale newestSale() { return sql::select(database(), database().sales(), "ORDER BY ticket_number DESC", {}).front(); }

  std::optional<double> debtAmount(const Sale& sale) {
    return real("SELECT amount FROM customer_debts WHERE sale_reference = ?", {sale.reference});
  }

  // The buyer is a customer holding `held` points (a plain sale has one only when given them).
  Origin sell(Paid paid, const QString& buyer, std::optional<qint64> held = std::nullopt) {
    for (int i = 0; i < 3; ++i) tap("a");
    for (int i = 0; i < 2; ++i) tap("b");
    switch (paid) {
      case Paid::Cash:
        if (held) pos->selectCustomer(customer(buyer, *held));
        PosTest::sell("cash", 1299.99);
        return {newestSale(), 129999};
      case Paid::Reseller:
        pos->selectCustomer(customer(buyer, held.value_or(0), "revendeur", 10));
        PosTest::sell("cash", 1169.99);
        return {newestSale(), 116999};
      case Paid::SomePoints:
        pos->selectCustomer(customer(buyer, 100));
        PosTest::sell("cash", 1199.99, true);
        return {newestSale(), 119999};
      case Paid::AllPoints:
        pos->selectCustomer(customer(buyer, 5000));
        PosTest::sell("cash", 0, true);
        return {newestSale(), 0};
      case Paid::OnCreditPartlyPaidBack: {
        pos->selectCustomer(customer(buyer, held.value_or(0)));
        const size_t told = successes.size();
        pos->completeDebtSale();
        EXPECT_TRUE(test::waitUntil([&] { return successes.size() > told; }));
        settle();
        const Sale sale = newestSale();
        const QString debt = *text("SELECT id FROM customer_debts WHERE sale_reference = ?", {sale.reference});
        service().payDebt("customer", debt, cashier.id, cashier.name, 500);
        return {sale, 50000};
      }
    }
    return {};
  }

  // Sends those lines of the sale into the cart through the return dialog's state.
  void takeIntoCart(const Sale& sale, const std::vector<SaleItem>& lines) {
    app::ReturnLookup lookup(service(), *pos);
    std::optional<qint64> units;
    QObject::connect(&lookup, &app::ReturnLookup::returned, [&](qint64 added) { units = added; });
    lookup.search(sale.reference);
    ASSERT_TRUE(test::waitUntil([&] { return lookup.sale().has_value(); }));
    lookup.addReturns(lines);
    ASSERT_TRUE(test::waitUntil([&] { return units.has_value(); }));
    EXPECT_GT(*units, 0);
    settle();
  }

  // Takes the lines back and pays the cart through the payment dialog: what the dialog showed is
  // what is stored and counted.
  Step takeBack(const Sale& sale, const std::vector<SaleItem>& lines) {
    takeIntoCart(sale, lines);
    const app::PaymentFigures figures = pos->paymentFigures(false);
    const Step step{centimes(figures.refund()), centimes(figures.debtDeducted), centimes(figures.pointsKeptBack)};
    app::TillPaymentDialog dialog(*pos, *auth, *loyalty);
    dialog.show();
    EXPECT_EQ(shownBeside(dialog, "À rendre au client"),
              step.refund > 0 ? std::optional(formatPlainDinars(dinars(step.refund))) : std::nullopt);
    EXPECT_EQ(shownBeside(dialog, "Déduit de la dette"),
              step.deducted > 0 ? std::optional(formatPlainDinars(dinars(step.deducted))) : std::nullopt);
    EXPECT_EQ(shownBeside(dialog, "Retenu pour points dépensés"),
              step.kept > 0 ? std::optional(formatPlainDinars(dinars(step.kept))) : std::nullopt);

    const app::CashSummary before = cashRegister->summary(session);
    const std::optional<double> debtBefore = debtAmount(sale);
    const size_t receipts = rawPrinter.jobs().size();
    const size_t told = successes.size() + failures.size();
    dialog.confirm();
    EXPECT_TRUE(test::waitUntil([&] {
      return successes.size() + failures.size() > told && rawPrinter.jobs().size() > receipts;
    }));
    EXPECT_EQ(lastFailure(), (std::pair<QString, QString>()));
    settle();

    const Sale carrier = newestSale();
    EXPECT_EQ(centimes(carrier.amountChange), step.refund) << "the sale's change";
    EXPECT_EQ(real("SELECT debt_deducted FROM sales WHERE id = ?", {carrier.id}).value_or(-1), dinars(step.deducted));
    EXPECT_EQ(carrier.pointsKeptBack, dinars(step.kept)) << "stored as shown";
    const std::optional<double> returned = real("SELECT total FROM returns ORDER BY ticket_number DESC");
    EXPECT_EQ(centimes(returned.value_or(-1)), step.refund + step.deducted + step.kept) << "the stored return";
    const app::CashSummary after = cashRegister->summary(session);
    EXPECT_EQ(centimes(after.expected()) - centimes(before.expected()), -step.refund) << "the drawer";
    EXPECT_EQ(centimes(after.refunds) - centimes(before.refunds), step.refund);
    EXPECT_EQ(after.debtCollections, before.debtCollections) << "a debt lowered by goods is no money taken";
    if (debtBefore) {
      EXPECT_EQ(centimes(*debtBefore) - centimes(debtAmount(sale).value_or(0)), step.deducted) << "the debt book";
    }
    const QByteArray receipt = rawPrinter.jobs().back().data;
    EXPECT_TRUE(receipt.contains("TOTAL : " + formatPlainDinars(carrier.total).toUtf8())) << receipt.toStdString();
    EXPECT_EQ(receipt.contains("Deduit de la dette : " + formatPlainDinars(dinars(step.deducted)).toUtf8()),
              step.deducted > 0)
        << receipt.toStdString();
    EXPECT_EQ(receipt.contains("Retenu pour points : " + formatPlainDinars(dinars(step.kept)).toUtf8()), step.kept > 0)
        << receipt.toStdString();
    return step;
  }

  // The customer's points as the database holds them, and as the till shows them when the cashier
  // looks the customer up again.
  qint64 pointsOf(const QString& buyer) {
    const qint64 held = service().getCustomer(buyer).value().points;
    app::CustomerPicker picker(service(), *pos, 0);
    picker.setQuery(QStringLiteral("Client ") + buyer);
    EXPECT_TRUE(test::waitUntil([&] { return !picker.isSearching(); }));
    const auto shown = std::find_if(picker.results().begin(), picker.results().end(),
                                    [&](const Customer& found) { return found.id == buyer; });
    EXPECT_NE(shown, picker.results().end());
    if (shown != picker.results().end()) {
      EXPECT_EQ(shown->points, held) << "shown at the till";
    }
    return held;
  }

  const app::Cashier cashier{QStringLiteral("user-super_admin"), QStringLiteral("Samia"), QStringLiteral("super_admin")};
  CashSession session;
};

TEST_P(ReturnedMoneyTest, GoodsGoBackAtWhatWasPaidForThemFromTheDialogToTheDrawerAndTheDebtBook) {
  const struct {
    const char* name;
    Paid paid;
    // Of what was paid, what comes off the debt rather than back as money.
    qint64 owed;
  } cases[] = {
      {"a plain sale", Paid::Cash, 0},
      {"a reseller's sale at 10 %", Paid::Reseller, 0},
      {"a sale partly paid with points", Paid::SomePoints, 0},
      {"a sale wholly paid with points", Paid::AllPoints, 0},
      {"a sale on credit, 500 DA of it paid back", Paid::OnCreditPartlyPaidBack, 79999},
  };
  int buyer = 0;
  for (const auto& c : cases) {
    for (const bool lineByLine : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (lineByLine ? ", taken back line by line" : ", taken back whole"));
      const Origin origin = sell(c.paid, QStringLiteral("buyer-%1").arg(++buyer));
      ASSERT_EQ(origin.sale.total, 1299.99);
      const std::vector<SaleItem> lines = service().getSaleItems(origin.sale.id);
      ASSERT_EQ(lines.size(), 2u);
      std::vector<Step> steps;
      if (lineByLine) {
        for (const SaleItem& line : lines) steps.push_back(takeBack(origin.sale, {line}));
      } else {
        steps.push_back(takeBack(origin.sale, lines));
      }
      qint64 refunded = 0;
      qint64 deducted = 0;
      for (const Step& step : steps) {
        refunded += step.refund;
        deducted += step.deducted;
      }
      EXPECT_EQ(refunded, origin.paid) << "money back = money in";
      EXPECT_EQ(deducted, c.owed);
      if (lineByLine) {
        // Each line takes its share of what the sale charged, to the centime.
        const qint64 charged = centimes(origin.sale.total) - centimes(origin.sale.discount);
        for (size_t i = 0; i < lines.size(); ++i) {
          const double share = lines[i].subtotal * double(charged) / origin.sale.total;
          EXPECT_LE(std::abs(double(steps[i].refund + steps[i].deducted) - share), 1.0) << lines[i].productName.toStdString();
        }
      }
      if (c.paid == Paid::OnCreditPartlyPaidBack) {
        const auto debt = sql::selectOne(database(), database().customerDebts(), "WHERE sale_reference = ?",
                                         {origin.sale.reference});
        ASSERT_TRUE(debt);
        EXPECT_EQ(debt->amount, 500) << "what is left of the debt is what was paid on it";
        EXPECT_EQ(debt->paidAmount, 500);
        EXPECT_TRUE(debt->isPaid);
        EXPECT_EQ(service().getCustomerDebtRemaining(*debt->customerId), 0);
      }
    }
  }
}

// The loyalty points a sale earned go back with its goods, shared among them as their money is: taken back whole or
// line by line, a buy-and-return leaves the customer with the points held before the sale, less those the sale spent
// (points that paid for goods refund nothing), and never fewer than none: those already spent stay in the till as
// money, 1 DA a point.
TEST_P(ReturnedMoneyTest, PointsEarnedByGoodsTakenBackGoBackWithThem) {
  loyalty->addTier(100, 1, 100000);
  const struct {
    const char* name;
    Paid paid;
    qint64 held;  // before the sale
    qint64 earned;
    qint64 spentElsewhere;  // on another till, between the sale and the return
    qint64 left;  // once all the goods came back
    qint64 keptBack;  // DA, for the points the goods earned that were spent
  } cases[] = {
      {"a plain sale", Paid::Cash, 40, 100, 0, 40, 0},
      {"a reseller's sale at 10 %", Paid::Reseller, 40, 100, 0, 40, 0},
      {"a sale partly paid with points", Paid::SomePoints, 100, 0, 0, 0, 0},
      {"a sale on credit", Paid::OnCreditPartlyPaidBack, 40, 0, 0, 40, 0},
      {"points spent on another till meanwhile", Paid::Cash, 40, 100, 130, 0, 90},
  };
  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  int buyer = 0;
  for (const auto& c : cases) {
    for (const bool lineByLine : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (lineByLine ? ", taken back line by line" : ", taken back whole"));
      const QString id = QStringLiteral("points-%1").arg(++buyer);
      const Origin origin = sell(c.paid, id, c.held);
      EXPECT_EQ(origin.sale.pointsEarned, c.earned) << "what the sale stored";
      const qint64 sold = c.held - origin.sale.pointsRedeemed + c.earned;
      EXPECT_EQ(pointsOf(id), sold);
      if (c.spentElsewhere > 0) otherTill.redeemCustomerPoints(id, c.spentElsewhere);
      qint64 expected = sold - c.spentElsewhere;
      const std::vector<SaleItem> lines = service().getSaleItems(origin.sale.id);
      ASSERT_EQ(lines.size(), 2u);
      qint64 kept = 0;
      if (lineByLine) {
        for (const SaleItem& line : lines) {
          kept += takeBack(origin.sale, {line}).kept;
          // The goods' share of what the sale earned, by subtotal: 999.99 of 1299.99 DA, then what is left.
          const qint64 share = c.earned == 0 ? 0 : line.productId == "a" ? 76 : 24;
          expected = std::max<qint64>(0, expected - share);
          EXPECT_EQ(pointsOf(id), expected) << line.productName.toStdString();
        }
      } else {
        kept += takeBack(origin.sale, lines).kept;
      }
      EXPECT_EQ(pointsOf(id), c.left);
      EXPECT_EQ(kept, c.keptBack * 100);
    }
  }
}

// Goods exchanged at the till for others: the new goods earn their own points, and the goods taken back give back
// those they earned, whatever the cart's total comes to.
TEST_P(ReturnedMoneyTest, GoodsExchangedGiveBackTheirPointsAndTheNewGoodsEarnTheirOwn) {
  loyalty->addTier(10, 1, 500);
  loyalty->addTier(100, 500.01, 100000);
  const Origin origin = sell(Paid::Cash, "exchanger", 40);
  ASSERT_EQ(pointsOf("exchanger"), 140);
  takeIntoCart(origin.sale, service().getSaleItems(origin.sale.id));
  tap("b");
  pos->selectCustomer(service().getCustomer("exchanger").value());
  const size_t told = successes.size() + failures.size();
  pos->completeSale("cash", std::nullopt, false, 0);
  ASSERT_TRUE(test::waitUntil([&] { return successes.size() + failures.size() > told; }));
  EXPECT_EQ(lastFailure(), (std::pair<QString, QString>()));
  settle();
  EXPECT_EQ(newestSale().pointsEarned, 10) << "earned by the 150 DA the cart sells";
  EXPECT_EQ(pointsOf("exchanger"), 40 + 10);
}

// The figures the cashier saw no longer hold once another till took a payment of the debt: the
// write refuses, says so, and the cart reads the debt again; paid again, it gives the rest.
TEST_P(ReturnedMoneyTest, AReturnPricedBeforeAnotherTillTookAPaymentOfTheDebtIsRefusedAndThenRepriced) {
  const Origin origin = sell(Paid::OnCreditPartlyPaidBack, "c");
  const QString debt = *text("SELECT id FROM customer_debts WHERE sale_reference = ?", {origin.sale.reference});
  takeIntoCart(origin.sale, service().getSaleItems(origin.sale.id));
  EXPECT_EQ(pos->paymentFigures(false).debtDeducted, 799.99);
  EXPECT_EQ(pos->paymentFigures(false).refund(), 500);

  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  otherTill.payDebt("customer", debt, cashier.id, cashier.name, 299.99);
  const size_t told = failures.size();
  pos->completeSale("cash", std::nullopt, false, 0);
  ASSERT_TRUE(test::waitUntil([&] { return failures.size() > told; }));
  EXPECT_EQ(failures.back().first, "Vente non enregistrée");
  EXPECT_TRUE(failures.back().second.startsWith("La dette de ce ticket a changé sur une autre caisse"))
      << failures.back().second.toStdString();
  EXPECT_EQ(count("returns"), 0);
  EXPECT_EQ(real("SELECT amount FROM customer_debts WHERE id = ?", {debt}), 1299.99);
  ASSERT_TRUE(test::waitUntil([&] { return pos->paymentFigures(false).debtDeducted == 500; }))
      << "the cart reads the debt again";
  EXPECT_EQ(pos->cartItems().size(), 2u) << "nothing is lost";
  EXPECT_EQ(pos->paymentFigures(false).refund(), 799.99);

  const size_t done = successes.size();
  pos->completeSale("cash", std::nullopt, false, 0);
  ASSERT_TRUE(test::waitUntil([&] { return successes.size() > done; }));
  EXPECT_EQ(newestSale().amountChange, 799.99);
  const auto book = sql::selectOne(database(), database().customerDebts(), "WHERE id = ?", {debt});
  ASSERT_TRUE(book);
  EXPECT_EQ(book->amount, 799.99) << "what was paid on it";
  EXPECT_TRUE(book->isPaid);
}

// Another till takes a payment of the whole debt left at the moment the goods come back: whichever
// write comes first, the other is refused, and once the refused one is tried again with what the
// debt owes then, the customer has paid, less what went back, exactly what he kept: nothing.
TEST_P(ReturnedMoneyTest, APaymentOfTheDebtOnAnotherTillAtTheSameMomentIsCountedOnce) {
  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    const Origin origin = sell(Paid::OnCreditPartlyPaidBack, QStringLiteral("c%1").arg(round));
    const QString debt = *text("SELECT id FROM customer_debts WHERE sale_reference = ?", {origin.sale.reference});
    takeIntoCart(origin.sale, service().getSaleItems(origin.sale.id));

    const size_t told = successes.size() + failures.size();
    std::optional<bool> paid;
    std::thread payment([&] {
      try {
        otherTill.payDebt("customer", debt, cashier.id, cashier.name, 799.99);
        paid = true;
      } catch (const std::exception&) {
        paid = false;
      }
    });
    pos->completeSale("cash", std::nullopt, false, 0);
    ASSERT_TRUE(test::waitUntil([&] { return successes.size() + failures.size() > told; }));
    payment.join();
    settle();
    const bool returned = count("returns") == round + 1;
    EXPECT_NE(*paid, returned) << "one of the two writes is refused";
    if (!returned) {
      // Repriced from the debt the payment left, then paid again.
      ASSERT_TRUE(test::waitUntil([&] { return pos->paymentFigures(false).debtDeducted == 0; }));
      const size_t again = successes.size();
      pos->completeSale("cash", std::nullopt, false, 0);
      ASSERT_TRUE(test::waitUntil([&] { return successes.size() > again; }));
      settle();
    } else {
      EXPECT_THROW(otherTill.payDebt("customer", debt, cashier.id, cashier.name, 799.99), std::exception);
    }
    const qint64 paidIn = centimes(*real("SELECT COALESCE(SUM(amount), 0) FROM debt_payments WHERE debt_id = ?", {debt}));
    const qint64 handedBack = centimes(newestSale().amountChange);
    EXPECT_EQ(paidIn - handedBack, 0) << "paid " << paidIn << ", handed back " << handedBack;
    const auto book = sql::selectOne(database(), database().customerDebts(), "WHERE id = ?", {debt});
    ASSERT_TRUE(book);
    EXPECT_EQ(centimes(book->amount), centimes(book->paidAmount));
    EXPECT_TRUE(book->isPaid);
  }
}

// A customer buys for 1000 DA and earns 100 points worth 1 DA each, spends them on goods worth 100 DA, then brings
// the 1000 DA goods back: 900 DA go back and the 100 DA stay in the till, shown in the dialog, stored and printed.
// Where a point is worth a percentage of a cart, the points spent have no value to keep back: the return is refused
// and says why.
TEST_P(ReturnedMoneyTest, PointsSpentOnOtherGoodsAreKeptBackFromTheMoneyTheirGoodsGiveBack) {
  loyalty->addTier(100, 1, 100000);
  add({.id = "coat", .price = 1000});
  add({.id = "scarf", .price = 100});
  loadProducts();
  for (const QString& conversion : {FidelityConfig::amount, FidelityConfig::percent}) {
    SCOPED_TRACE(conversion.toStdString());
    loyalty->setConversionType(FidelityConfig::amount);
    tap("coat");
    pos->selectCustomer(customer(conversion, 0));
    PosTest::sell("cash", 1000);
    const Sale bought = newestSale();
    ASSERT_EQ(pointsOf(conversion), 100);
    tap("scarf");
    pos->selectCustomer(service().getCustomer(conversion).value());
    PosTest::sell("cash", 0, true);
    ASSERT_EQ(newestSale().discountFromPoints, 100) << "the scarf paid with the points";
    ASSERT_EQ(pointsOf(conversion), 0);
    loyalty->setConversionType(conversion);

    if (conversion == FidelityConfig::amount) {
      const Step step = takeBack(bought, service().getSaleItems(bought.id));
      EXPECT_EQ(step.refund, 90000);
      EXPECT_EQ(step.kept, 10000);
      EXPECT_EQ(pointsOf(conversion), 0);
      continue;
    }
    takeIntoCart(bought, service().getSaleItems(bought.id));
    EXPECT_TRUE(pos->paymentFigures(false).pointsWithoutValue);
    const qint64 returns = count("returns");
    const size_t told = failures.size();
    pos->completeSale("cash", std::nullopt, false, 0);
    ASSERT_TRUE(test::waitUntil([&] { return failures.size() > told; }));
    EXPECT_EQ(failures.back().first, "Retour refusé");
    EXPECT_TRUE(failures.back().second.contains("un pourcentage du panier, pas un montant en DA"))
        << failures.back().second.toStdString();
    settle();
    EXPECT_EQ(count("returns"), returns) << "nothing stored";
    EXPECT_EQ(pos->cartItems().size(), 1u) << "the cart stays";
  }
}

// With a tier from 0 DA, a cart that only takes goods back sells nothing and earns nothing.
TEST_P(ReturnedMoneyTest, ACartThatOnlyTakesGoodsBackEarnsNoPoints) {
  loyalty->addTier(10, 0, 100000);
  const Origin origin = sell(Paid::Cash, "r", 0);
  ASSERT_EQ(pointsOf("r"), 10);
  takeIntoCart(origin.sale, service().getSaleItems(origin.sale.id));
  pos->selectCustomer(service().getCustomer("r").value());
  EXPECT_EQ(pos->paymentFigures(false).pointsEarned, 0);
  PosTest::sell("cash", 0);
  EXPECT_EQ(lastFailure(), (std::pair<QString, QString>()));
  EXPECT_EQ(newestSale().pointsEarned, 0);
  EXPECT_EQ(pointsOf("r"), 0) << "the 10 the goods earned went back with them, and none came";
}

// Another till spends the customer's points at the moment the goods that earned them come back: whichever write comes
// first, the other is refused, and once the refused one is tried again, the money handed back and the points spent
// add up to what the goods were worth, never more.
TEST_P(ReturnedMoneyTest, PointsSpentOnAnotherTillAtTheSameMomentArePaidOutOnce) {
  loyalty->addTier(100, 1, 100000);
  add({.id = "coat", .price = 1000});
  loadProducts();
  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    const QString id = QStringLiteral("race-%1").arg(round);
    tap("coat");
    pos->selectCustomer(customer(id, 0));
    PosTest::sell("cash", 1000);
    const Sale bought = newestSale();
    takeIntoCart(bought, service().getSaleItems(bought.id));
    ASSERT_EQ(pos->paymentFigures(false).pointsKeptBack, 0);

    const size_t told = successes.size() + failures.size();
    std::optional<bool> spent;
    std::thread spending([&] {
      try {
        otherTill.redeemCustomerPoints(id, 100);
        spent = true;
      } catch (const std::exception&) {
        spent = false;
      }
    });
    pos->completeSale("cash", std::nullopt, false, 0);
    ASSERT_TRUE(test::waitUntil([&] { return successes.size() + failures.size() > told; }));
    spending.join();
    settle();
    const bool returned = count("returns") == round + 1;
    EXPECT_NE(*spent, returned) << "one of the two writes is refused";
    if (!returned) {
      EXPECT_TRUE(failures.back().second.startsWith("Les points de fidélité du client de ce ticket ont changé"))
          << failures.back().second.toStdString();
      ASSERT_TRUE(test::waitUntil([&] { return pos->paymentFigures(false).pointsKeptBack == 100; }))
          << "the cart reads the points again";
      const size_t again = successes.size();
      pos->completeSale("cash", std::nullopt, false, 0);
      ASSERT_TRUE(test::waitUntil([&] { return successes.size() > again; }));
      settle();
    }
    const qint64 handedBack = centimes(newestSale().amountChange);
    EXPECT_EQ(handedBack + (*spent ? 10000 : 0), 100000) << "handed back " << handedBack;
    EXPECT_EQ(pointsOf(id), 0);
  }
}

ZIVORA_ON_BOTH_ENGINES(ReturnedMoneyTest);

}  // namespace
}  // namespace zivora
