// The cash the till's sales put in the drawer, on both engines: a session of exchanges, loyalty points and reseller
// discounts expects the float plus what the cash sales received less their change, plus or minus the rest, and its
// closing, its figures and its Z report say the same.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <algorithm>

#include "core/utils/french_formats.h"
#include "modules/cash_register/controllers/z_report.h"
#include "modules/pos/views/till_payment_dialog.h"
#include "pos_fixture.h"

namespace zivora {
namespace {

using app::FidelityConfig;

class DrawerCashTest : public test::PosTest {
 protected:
  QString saleWithTotal(double total) {
    return *text(QStringLiteral("SELECT id FROM sales WHERE total = ?"), {total});
  }
  qint64 ticketOf(const QString& saleId) {
    return *integer(QStringLiteral("SELECT ticket_number FROM sales WHERE id = ?"), {saleId});
  }
};

TEST_P(DrawerCashTest, ExpectedCashIsTheFloatAndWhatCashSalesKeptPlusOrMinusTheRest) {
  add({.id = "a", .price = 1000});
  add({.id = "b", .price = 500});
  loyalty->setFidelityEnabled(true);
  loyalty->setConversionType(FidelityConfig::amount);
  loyalty->setPerPoint(1);
  const app::Cashier cashier{QStringLiteral("user-super_admin"), QStringLiteral("Samia"), QStringLiteral("super_admin")};
  const CashSession session = cashRegister->open(5000, cashier);

  tap("a");
  tap("a");
  sell("cash", 2000);
  // A reseller's 10 %: 1000 charged 900.
  tap("a");
  pos->selectCustomer(customer("r", 0, "revendeur", 10));
  sell("cash", 1000);
  // Paid entirely with 500 points: nothing in the drawer.
  tap("b");
  pos->selectCustomer(customer("p", 500));
  sell("cash", 0, true);
  // An exchange giving money back: one "a" of the first sale back for one "b".
  const QString first = saleWithTotal(2000);
  pos->addReturnItem(product("a"), std::nullopt, 1, first, ticketOf(first), 1000);
  tap("b");
  sell("cash", 0);
  // An exchange costing more: the "b" paid with points back, for nothing (points never come back as
  // money), for two "a".
  const QString points = saleWithTotal(500);
  pos->addReturnItem(product("b"), std::nullopt, 1, points, ticketOf(points), 500);
  tap("a");
  tap("a");
  sell("cash", 2000);
  // Out of the drawer: by card, and on credit; then 200 of that debt paid in cash.
  tap("a");
  sell("tpe", 1000, false, QStringLiteral("TPE-1"));
  tap("b");
  pos->selectCustomer(customer("d", 0));
  const size_t told = successes.size();
  pos->completeDebtSale();
  ASSERT_TRUE(test::waitUntil([&] { return successes.size() > told; }));
  ASSERT_EQ(count("sales"), 7);
  ASSERT_EQ(count("returns"), 2);
  const QString debtId = *text(QStringLiteral("SELECT id FROM customer_debts"));
  service().payDebt(QStringLiteral("customer"), debtId, cashier.id, cashier.name, 200);
  cashRegister->addMovement(QStringLiteral("in"), QStringLiteral("Monnaie"), 300, cashier);
  cashRegister->addMovement(QStringLiteral("out"), QStringLiteral("Sacs"), 200, cashier);

  const double kept = *real(QStringLiteral(
      "SELECT SUM(amount_received - amount_change) FROM sales WHERE payment_method = 'cash' AND cash_session_id = ?"),
      {session.id});
  EXPECT_EQ(kept, 4400);
  const double expected = 5000 + kept + 200 + 300 - 200;
  const app::CashSummary open = cashRegister->summary(session);
  EXPECT_EQ(open.expected(), expected);
  EXPECT_EQ(open.cashSales, 4900);
  EXPECT_EQ(open.cashSalesCount, 4);
  EXPECT_EQ(open.refunds, 500) << "the cash handed back by the exchange that gave money back";
  EXPECT_EQ(open.cardSales, 1000);
  EXPECT_EQ(open.creditSales, 500);

  const app::CashSummary closed = cashRegister->close(std::nullopt, expected, 0, cashier);
  EXPECT_EQ(closed.session.expectedCash, expected);
  EXPECT_EQ(closed.session.difference, 0);
  const std::vector<app::ZReportLine> lines = app::ZReport::lines(cashRegister->summary(closed.session));
  const app::ZReportLine expectedLine{QStringLiteral("Espèces attendues"), formatDinars(expected)};
  EXPECT_NE(std::find(lines.begin(), lines.end(), expectedLine), lines.end());
  // On paper: the same figure, its narrow spaces printed as spaces.
  const QStringList printed = QString::fromLatin1(app::ZReport::ticket(QString(), lines)).split(u'\n');
  const auto line = std::find_if(printed.begin(), printed.end(),
                                 [](const QString& text) { return text.startsWith(QLatin1String("Especes attendues")); });
  ASSERT_NE(line, printed.end());
  EXPECT_TRUE(line->endsWith(formatDinars(expected).replace(u'\u202F', u' '))) << line->toStdString();
}

// What goes back to the customer is one figure, the price paid for the goods taken back: the payment
// dialog shows it, the sale stores it as its change, the receipt prints it and the drawer counts it.
// A reseller's discount takes off only what the cart sells, never the goods taken back.
TEST_P(DrawerCashTest, WhatGoesBackToTheCustomerIsOneFigureFromTheDialogToTheDrawer) {
  add({.id = "a", .price = 1000});
  add({.id = "b", .price = 500});
  service().setSetting("printer_name", "Caisse");
  loadProducts();
  const app::Cashier cashier{QStringLiteral("user-super_admin"), QStringLiteral("Samia"), QStringLiteral("super_admin")};
  const CashSession session = cashRegister->open(5000, cashier);
  // The sale the articles come back from, one in each case.
  for (int i = 0; i < 3; ++i) tap("a");
  sell("cash", 3000);
  const QString origin = saleWithTotal(3000);
  const Customer reseller = customer("r", 0, "revendeur", 10);

  const struct {
    const char* name;
    QStringList sold;
    const char* due;
    double shown;
    QString received;  // typed on the keypad
    double total;
    double discount;
    double change;
    double drawer;  // what the sale adds to the expected cash
    const char* discountPrinted;
  } cases[] = {
      {"takes a 1000 DA article back", {}, "À rendre au client", 1000, "", -1000, 0, 1000, -1000, nullptr},
      {"buys 500 and takes 1000 back", {"b"}, "À rendre au client", 550, "", -500, 50, 550, -550, "-50 DA"},
      {"buys 2000 and takes 1000 back", {"a", "a"}, "Net à payer", 800, "800", 1000, 200, 0, 800, "-200 DA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pos->addReturnItem(product("a"), std::nullopt, 1, origin, ticketOf(origin), 1000);
    for (const QString& id : c.sold) tap(id);
    pos->selectCustomer(reseller);
    app::TillPaymentDialog dialog(*pos, *auth, *loyalty);
    dialog.show();
    EXPECT_TRUE(test::shows(dialog, QString::fromUtf8(c.due)));
    EXPECT_TRUE(test::shows(dialog, formatPlainDinars(c.shown)));
    for (const QChar digit : c.received) dialog.press(QString(digit));
    const app::CashSummary before = cashRegister->summary(session);
    const size_t receipts = rawPrinter.jobs().size();
    const size_t told = successes.size();
    dialog.confirm();
    ASSERT_TRUE(test::waitUntil([&] { return successes.size() > told && rawPrinter.jobs().size() > receipts; }))
        << lastFailure().second.toStdString();

    const QString sale = *text(QStringLiteral("SELECT id FROM sales ORDER BY ticket_number DESC"));
    EXPECT_EQ(real(QStringLiteral("SELECT total FROM sales WHERE id = ?"), {sale}), c.total);
    EXPECT_EQ(real(QStringLiteral("SELECT discount FROM sales WHERE id = ?"), {sale}), c.discount);
    EXPECT_EQ(real(QStringLiteral("SELECT amount_change FROM sales WHERE id = ?"), {sale}), c.change);
    EXPECT_EQ(cashRegister->summary(session).expected() - before.expected(), c.drawer);
    const QByteArray receipt = rawPrinter.jobs().back().data;
    EXPECT_TRUE(receipt.contains("TOTAL : " + formatPlainDinars(c.total).toUtf8())) << receipt.toStdString();
    EXPECT_EQ(receipt.contains("Remise : "), c.discountPrinted != nullptr);
    if (c.discountPrinted) {
      EXPECT_TRUE(receipt.contains(QByteArray("Remise : ") + c.discountPrinted));
    }
  }
}

// A loyalty reduction counts in the dialog as soon as it is switched on, as the sale applies it:
// the change shown is the change stored, and points never turn into money handed back.
TEST_P(DrawerCashTest, TheLoyaltyReductionTheDialogShowsIsTheOneTheSaleApplies) {
  add({.id = "a", .price = 1000});
  loyalty->setFidelityEnabled(true);
  loyalty->setConversionType(FidelityConfig::amount);
  loyalty->setPerPoint(1);
  const app::Cashier cashier{QStringLiteral("user-super_admin"), QStringLiteral("Samia"), QStringLiteral("super_admin")};
  const CashSession session = cashRegister->open(5000, cashier);
  const struct {
    const char* name;
    Customer buyer;
    QString received;  // typed on the keypad
    double reduction;
    double changeShown;  // 0: no change shown
    double discount;
    double drawer;
  } cases[] = {
      {"100 points on 1000 DA, 1000 DA handed", customer("p", 100), "1000", 100, 100, 100, 900},
      {"a reseller's 950 points on what is left of 1000 DA", customer("rp", 950, "revendeur", 10), "", 900, 0, 1000,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tap("a");
    pos->selectCustomer(c.buyer);
    app::TillPaymentDialog dialog(*pos, *auth, *loyalty);
    dialog.show();
    for (const QChar digit : c.received) dialog.press(QString(digit));
    QCheckBox* usePoints = test::button<QCheckBox>(dialog, QStringLiteral("Utiliser mes points pour une réduction"));
    ASSERT_NE(usePoints, nullptr);
    test::tap(usePoints);
    EXPECT_TRUE(test::shows(dialog, QStringLiteral("Réduction de ") + formatPlainDinars(c.reduction)));
    EXPECT_EQ(test::shows(dialog, QStringLiteral("Monnaie à rendre")), c.changeShown > 0);
    if (c.changeShown > 0) {
      EXPECT_TRUE(test::shows(dialog, formatPlainDinars(c.changeShown)));
    }
    const app::CashSummary before = cashRegister->summary(session);
    const size_t told = successes.size();
    dialog.confirm();
    ASSERT_TRUE(test::waitUntil([&] { return successes.size() > told; })) << lastFailure().second.toStdString();
    const QString sale = *text(QStringLiteral("SELECT id FROM sales ORDER BY ticket_number DESC"));
    EXPECT_EQ(real(QStringLiteral("SELECT discount FROM sales WHERE id = ?"), {sale}), c.discount);
    EXPECT_EQ(real(QStringLiteral("SELECT amount_change FROM sales WHERE id = ?"), {sale}), c.changeShown);
    EXPECT_EQ(cashRegister->summary(session).expected() - before.expected(), c.drawer);
  }
}

ZIVORA_ON_BOTH_ENGINES(DrawerCashTest);

}  // namespace
}  // namespace zivora
