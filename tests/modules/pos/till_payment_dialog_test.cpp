// Taking payment through the payment dialog's keypad and keyboard: what the keys type, the change, a cart that only
// gives back, the card terminal's reference and what is handed to the sale.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <QPointer>
#include <QPushButton>
#include <cmath>
#include <vector>

#include "modules/pos/controllers/payment_dialog_state.h"
#include "modules/pos/views/cart_panel.h"
#include "modules/pos/views/till_payment_dialog.h"
#include "support/drawn_text.h"
#include "support/screen_reader.h"
#include "till_screen_fixture.h"

namespace zivora {
namespace {

using app::PaymentDialogState;

TEST(PaymentKeys, TypeAtMostTwoDecimalsAndOnlyOnePoint) {
  const struct {
    QStringList keys;
    QString typed;
  } cases[] = {
      {{".", "5"}, "0.5"},
      {{"1", ".", "."}, "1."},
      {{"1", ".", "2", "5", "9"}, "1.25"},
      {{"⌫"}, ""},
      {{"0", "0", "7"}, "007"},
      {{"1", "2", "⌫", "C", "3"}, "3"},
  };
  for (const auto& each : cases) {
    PaymentDialogState state;
    for (const QString& key : each.keys) state.press(key);
    EXPECT_EQ(state.receivedInput(), each.typed) << each.keys.join(' ').toStdString();
  }
  // Typed digits count as the shared amount parser reads them, Arabic-Indic ones included.
  const struct {
    QStringList keys;
    double received;
  } readings[] = {
      {{"0", "0", "7"}, 7},
      {{"٥", "٠", "٠"}, 500},
      {{"۱", ".", "۵"}, 1.5},
      {QStringList(20, "9"), 0},
  };
  for (const auto& each : readings) {
    PaymentDialogState state;
    for (const QString& key : each.keys) state.press(key);
    EXPECT_EQ(state.received(), each.received) << each.keys.join(' ').toStdString();
  }
}

TEST(PaymentKeys, TheCardTerminalTakesLettersAndATrimmedReference) {
  PaymentDialogState state;
  state.press("4");
  state.setMethod(PaymentDialogState::tpe);
  for (const QString& key : QStringList{"Spc", "Spc"}) state.press(key);
  EXPECT_FALSE(state.canConfirm(100));
  state.press("ABC");
  EXPECT_TRUE(state.letterPad());
  for (const QString& letter : QStringList{"C", "B", "-"}) state.typeCharacter(letter);
  state.press("123");
  state.press("7");
  state.press("Spc");
  EXPECT_EQ(state.tpeReferenceInput(), "  CB-7 ");
  EXPECT_EQ(state.tpeReference(), "CB-7");
  EXPECT_TRUE(state.canConfirm(100));
  // The card is paid the net total, whatever was typed in cash before.
  EXPECT_EQ(state.amountReceived(1500), 1500);
  state.press("ABC");
  state.setMethod(PaymentDialogState::cash);
  EXPECT_FALSE(state.letterPad());
  EXPECT_EQ(state.receivedInput(), "4");
  EXPECT_EQ(state.tpeReference(), std::nullopt);
}

// With accessibility on, as under a screen reader.
class PaymentDialogTest : public test::TillScreenTest {
 protected:
  test::ScreenReader reader;

  app::TillPaymentDialog* openDialog() {
    page->showPaymentDialog();
    app::TillPaymentDialog* dialog = nullptr;
    test::waitUntil([&] {
      dialog = qobject_cast<app::TillPaymentDialog*>(QApplication::activeModalWidget());
      return dialog != nullptr;
    });
    // The window system gives the new window the keyboard.
    if (dialog) {
      dialog->activateWindow();
      test::waitUntil([&] { return QApplication::activeWindow() == dialog; });
    }
    return dialog;
  }

  void tapKeys(app::TillPaymentDialog& dialog, const QStringList& keys) {
    for (const QString& key : keys) {
      QPushButton* button = test::button<QPushButton>(dialog, key);
      ASSERT_TRUE(button && button->isVisible()) << key.toStdString();
      test::tap(button);
    }
  }
};

TEST_P(PaymentDialogTest, CashOfFifteenThousandOnFifteenHundredGivesTheChangeBack) {
  sellable("a", 1500);
  showPage();
  pos->addToCart(product("a"));
  settle();
  app::TillPaymentDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(test::shows(*dialog, "Net à payer"));
  QPushButton* confirm = test::button<QPushButton>(*dialog, "Encaisser");
  ASSERT_NE(confirm, nullptr);
  EXPECT_FALSE(confirm->isEnabled());
  EXPECT_FALSE(test::shows(*dialog, "Monnaie à rendre"));
  settle();
  reader.resetShifts();
  const QSize opened = dialog->size();

  tapKeys(*dialog, {"1", "5", "0", "0"});
  EXPECT_TRUE(confirm->isEnabled());
  EXPECT_FALSE(test::shows(*dialog, "Monnaie à rendre"));
  EXPECT_TRUE(test::shows(*dialog, "1500 DA"));

  // The keyboard types as the keypad does.
  test::TillScreenTest::sendKey(Qt::Key_0, "0");
  EXPECT_TRUE(test::shows(*dialog, "Monnaie à rendre"));
  EXPECT_TRUE(test::shows(*dialog, "13500 DA"));
  // Keys change texts only: the dialog keeps its size and its scroll area its children.
  EXPECT_EQ(dialog->size(), opened);
  EXPECT_EQ(reader.shifts(), 0);

  // Enter pays.
  test::TillScreenTest::sendKey(Qt::Key_Return, "\r");
  ASSERT_TRUE(test::waitUntil([&] { return successes.size() == 1; }));
  settle();
  const std::optional<Sale> sale = onlySale();
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->paymentMethod, "cash");
  EXPECT_EQ(sale->amountReceived, 15000);
  EXPECT_EQ(sale->amountChange, 13500);
  EXPECT_FALSE(pos->active().isBusy());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Between "Mode :" and the first payment chip stands the same room in French and in Arabic, where the label's text
// reads the other way than its screen.
TEST_P(PaymentDialogTest, TheModeLabelKeepsItsRoomBeforeTheChipsInBothLanguages) {
  sellable("a", 1500);
  std::vector<int> gaps;
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    showPageIn(language, QSize(1280, 720));
    pos->addToCart(product("a"));
    settle();
    app::TillPaymentDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    settle();
    QLabel* mode = nullptr;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (label->text().startsWith(QStringLiteral("Mode :"))) mode = label;
    }
    ASSERT_NE(mode, nullptr);
    QPushButton* cash = test::button<QPushButton>(*dialog, "Espèces");
    ASSERT_NE(cash, nullptr);
    const QString shown = mode->text().trimmed();
    const std::vector<test::DrawnText> runs = test::drawnTexts(*mode);
    ASSERT_FALSE(runs.empty());
    const int left = int(std::lround(runs.front().at.x()));
    const int right = left + mode->fontMetrics().horizontalAdvance(shown);
    const QRect chip(cash->mapTo(mode->parentWidget(), QPoint(0, 0)), cash->size());
    gaps.push_back(language == QLatin1String("ar") ? mode->x() + left - chip.right() : chip.left() - mode->x() - right);
    dialog->reject();
    settle();
    pos->removeFromCart(0);
    settle();
  }
  ASSERT_EQ(gaps.size(), 2u);
  EXPECT_GE(gaps.front(), 6);
  EXPECT_LE(std::abs(gaps.front() - gaps.back()), 1) << gaps.front() << " " << gaps.back();
}

TEST_P(PaymentDialogTest, ACartThatOnlyGivesBackIsConfirmedWithNothingTyped) {
  sellable("a", 250);
  // The line of the earlier sale the goods came from.
  sql::insert(database(), database().saleItems(),
              SaleItemsCompanion::insert({.id = "old-line", .saleId = "old-sale", .productId = "a",
                                          .productName = "Produit a", .quantity = 2, .unitPrice = 250.0,
                                          .subtotal = 500.0}));
  showPage();
  pos->addReturnItem(product("a"), std::nullopt, 2, "old-sale", 7, 250);
  settle();
  EXPECT_TRUE(page->cartPanel().payButton()->isEnabled());
  EXPECT_TRUE(test::shows(page->cartPanel(), "Panier — -500 DA"));
  EXPECT_TRUE(test::shows(page->cartPanel(), "-2"));
  app::TillPaymentDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(test::shows(*dialog, "À rendre au client"));
  EXPECT_TRUE(test::shows(*dialog, "500 DA"));
  EXPECT_FALSE(test::shows(*dialog, "Net à payer"));
  QPushButton* confirm = test::button<QPushButton>(*dialog, "Encaisser");
  ASSERT_TRUE(confirm->isEnabled());
  test::tap(confirm);
  ASSERT_TRUE(test::waitUntil([&] { return successes.size() == 1; })) << failures.size();
  settle();
  const std::optional<Sale> sale = onlySale();
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->total, -500);
  EXPECT_EQ(sale->amountReceived, 0);
}

TEST_P(PaymentDialogTest, TheCardTerminalIsPaidTheNetTotalWithItsTrimmedReference) {
  sellable("a", 800);
  showPage();
  pos->addToCart(product("a"));
  settle();
  app::TillPaymentDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  tapKeys(*dialog, {"9", "9"});
  EXPECT_FALSE(test::shows(*dialog, "Réf. opération TPE"));
  tapKeys(*dialog, {"TPE"});
  EXPECT_TRUE(test::shows(*dialog, "Réf. opération TPE"));
  EXPECT_TRUE(test::shows(*dialog, "Montant TPE"));
  // No point key on the terminal's digits.
  QPushButton* point = test::button<QPushButton>(*dialog, ".");
  EXPECT_TRUE(!point || !point->isVisible());
  QPushButton* confirm = test::button<QPushButton>(*dialog, "Encaisser");
  EXPECT_FALSE(confirm->isEnabled());
  // The letter C (the letter pad's, found first) types a C; the red C of the bottom row would
  // empty the reference.
  tapKeys(*dialog, {"ABC", "C", "B", "-", "123", "4", "ABC", "Spc"});
  // It fits the screen with the letter pad shown and a customer's blocks.
  pos->selectCustomer(customer("c9", 40));
  settle();
  EXPECT_LE(dialog->frameGeometry().height(), dialog->screen()->availableGeometry().height());
  EXPECT_TRUE(test::shows(*dialog, "CB-4 "));
  EXPECT_TRUE(confirm->isEnabled());
  tapKeys(*dialog, {"Encaisser"});
  ASSERT_TRUE(test::waitUntil([&] { return successes.size() == 1; }));
  settle();
  const std::optional<Sale> sale = onlySale();
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->paymentMethod, "tpe");
  EXPECT_EQ(sale->tpeReference, "CB-4");
  EXPECT_EQ(sale->amountReceived, 800);
  EXPECT_EQ(sale->amountChange, 0);
}

TEST_P(PaymentDialogTest, TheCustomerBringsTheLoyaltyBlockAndTheDebtButton) {
  sellable("a", 1000);
  showPage();
  pos->addToCart(product("a"));
  settle();
  app::TillPaymentDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  QPushButton* noDebt = test::button<QPushButton>(*dialog, "Marquer comme dette");
  EXPECT_TRUE(noDebt && !noDebt->isVisible());
  EXPECT_FALSE(test::shows(*dialog, "40 pts disponibles"));
  // A reseller's rate shows whatever the amount; the block follows the cart while open.
  pos->selectCustomer(customer("c1", 40, "revendeur", 10));
  settle();
  EXPECT_TRUE(test::shows(*dialog, "Remise (10%)"));
  EXPECT_TRUE(test::shows(*dialog, "-100 DA"));
  EXPECT_TRUE(test::shows(*dialog, "900 DA"));
  QPushButton* debt = test::button<QPushButton>(*dialog, "Marquer comme dette");
  ASSERT_TRUE(debt && debt->isVisible());
  // The loyalty programme is off: no block.
  EXPECT_FALSE(test::shows(*dialog, "40 pts disponibles"));
  test::tap(debt);
  ASSERT_TRUE(test::waitUntil([&] { return successes.size() == 1; }));
  settle();
  const std::optional<Sale> sale = onlySale();
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->paymentMethod, "debt");
}

INSTANTIATE_TEST_SUITE_P(Sqlite, PaymentDialogTest, ::testing::Values(testing::Engine::Sqlite), testing::engineName);

// Enter as a cashier at a keyboard presses it, on either engine's till.
class PaymentDialogEnterTest : public PaymentDialogTest {
 protected:
  // The dialog open with 2000 typed on the keyboard, to the chip it opens on.
  app::TillPaymentDialog* openWithTwoThousand() {
    app::TillPaymentDialog* dialog = openDialog();
    if (!dialog) return nullptr;
    for (const char* digit : {"2", "0", "0", "0"}) test::TillScreenTest::sendKey(Qt::Key(digit[0]), digit);
    EXPECT_TRUE(test::shows(*dialog, "2000 DA"));
    return dialog;
  }
};

TEST_P(PaymentDialogEnterTest, EnterPaysOnlyFromWhereThePaymentIsEntered) {
  sellable("a", 1500);
  showPage();
  pos->addToCart(product("a"));
  // A customer brings the debt button, an action of its own.
  pos->selectCustomer(customer("c1", 0));
  settle();
  const struct {
    QString focused;
    bool closes;
  } cases[] = {{"Fermer", true}, {"Marquer comme dette", false}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.focused.toStdString());
    const QPointer<app::TillPaymentDialog> dialog = openWithTwoThousand();
    ASSERT_FALSE(dialog.isNull());
    // Tab walks to the control, as a cashier without a mouse reaches it.
    const auto focused = [] {
      const QWidget* control = QApplication::focusWidget();
      return control ? control->accessibleName() : QString();
    };
    for (int press = 0; press < 60 && focused() != each.focused; ++press) {
      test::TillScreenTest::sendKey(Qt::Key_Tab, "\t");
    }
    ASSERT_EQ(focused(), each.focused);
    test::TillScreenTest::sendKey(Qt::Key_Return, "\r");
    settle();
    EXPECT_TRUE(sql::select(database(), database().sales()).empty());
    EXPECT_TRUE(successes.empty());
    EXPECT_EQ(dialog.isNull() || !dialog->isVisible(), each.closes);
    EXPECT_EQ(pos->active().items.size(), 1u) << "the cart is kept";
    if (!dialog.isNull() && dialog->isVisible()) dialog->reject();
    settle();
  }

  // Enter where the amount was typed pays it.
  ASSERT_NE(openWithTwoThousand(), nullptr);
  test::TillScreenTest::sendKey(Qt::Key_Return, "\r");
  ASSERT_TRUE(test::waitUntil([&] { return successes.size() == 1; })) << lastFailure().second.toStdString();
  settle();
  const std::optional<Sale> sale = onlySale();
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->paymentMethod, "cash");
  EXPECT_EQ(sale->amountReceived, 2000);
  EXPECT_EQ(sale->amountChange, 500);
}

INSTANTIATE_TEST_SUITE_P(Engines, PaymentDialogEnterTest,
                         ::testing::Values(testing::Engine::Sqlite, testing::Engine::Postgres), testing::engineName);

}  // namespace
}  // namespace zivora
