// The till and its payment dialog on an 800 × 600 screen, and the payment dialog on a 1024 × 576 one, in French and
// Arabic: what the cashier needs stands inside the window without scrolling, and a cart that fits in one language fits
// in the other.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "modules/pos/views/cart_line_card.h"
#include "modules/pos/views/cart_panel.h"
#include "modules/pos/views/pos_page.h"
#include "modules/pos/views/till_payment_dialog.h"
#include "support/in_view.h"
#include "support/page_theme.h"
#include "till_screen_fixture.h"
#include "widgets/elided_label.h"

namespace zivora {
namespace {

using test::wholeInView;

using SmallTillTest = test::TillScreenTest;

// Both languages run against one controller, so each pass must undo its cart and customer before
// the next begins.
TEST_P(SmallTillTest, TheCustomerTheCountAndTheLastLineAreInViewAtEightHundred) {
  for (const char* id : {"a", "b", "c"}) sellable(id, 300);
  sellable("old", 125);
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    showPageIn(language, {800, 600});
    pos->addToCart(product("a"));
    pos->addToCart(product("b"));
    // Each language takes its own customer id, c1 then c2, because whatever the first pass stored
    // is still there in the second.
    pos->selectCustomer(customer(language == "fr" ? "c1" : "c2", 40, "revendeur", 10));
    // The return goes in last, so it is the line expected at the bottom; with a and b it brings
    // the count to 3.
    pos->addReturnItem(product("old"), std::nullopt, 1, "old", 12, 125);
    settle();

    app::CartPanel& cart = page->cartPanel();
    // The customer's name on its button and in its block, whole.
    const QString name = pos->active().customer->name;
    // The button is looked up by its accessible name, not its text, so a shortened name still
    // finds it and then fails the text comparison below, which tells more than a missing button.
    const auto* customerButton = [&]() -> QPushButton* {
      for (QPushButton* button : cart.findChildren<QPushButton*>()) {
        if (button->accessibleName() == name) return button;
      }
      return nullptr;
    }();
    ASSERT_NE(customerButton, nullptr);
    EXPECT_EQ(customerButton->text(), name);
    EXPECT_TRUE(wholeInView(*customerButton));
    // The article count, whole.
    bool countSeen = false;
    // A label whose text differs from its full text has been cut short. The space in "3 " keeps a
    // count such as 30 from matching, and the flag catches the case where no label carries the
    // count at all.
    for (const ElidedLabel* label : cart.findChildren<ElidedLabel*>()) {
      if (!label->isVisible()) continue;
      EXPECT_EQ(label->text(), label->fullText());
      if (label->fullText().startsWith(QStringLiteral("3 "))) {
        countSeen = true;
        EXPECT_TRUE(wholeInView(*label)) << label->text().toStdString();
      }
    }
    EXPECT_TRUE(countSeen);
    // The last line added, with its quantity and amounts, without scrolling the cart; and, as the three lines fit
    // in either language, the first one as well.
    app::CartLineCard* first = nullptr;
    // The order of findChildren is not taken as the order on screen: the lowest and highest
    // visible cards are picked by their y. Both pointers are set by the first visible card, so
    // checking one for null covers both.
    app::CartLineCard* last = nullptr;
    for (app::CartLineCard* card : cart.findChildren<app::CartLineCard*>()) {
      if (!card->isVisible()) continue;
      if (!last || card->y() > last->y()) last = card;
      if (!first || card->y() < first->y()) first = card;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(wholeInView(*last));
    EXPECT_TRUE(wholeInView(*first));
    // A maximum of 0 means the scroll bar has no range: the three lines are no taller than the
    // viewport.
    EXPECT_EQ(cart.findChild<QScrollArea*>()->verticalScrollBar()->maximum(), 0);
    for (const QLabel* label : last->findChildren<QLabel*>()) {
      if (label->isVisible() && !label->text().isEmpty()) {
        EXPECT_TRUE(wholeInView(*label)) << label->text().toStdString();
      }
    }
    // The cart and customer belong to the controller and outlive the page, so they are cleared by
    // hand. Removing index 0 until the cart is empty works because the remaining lines move up.
    page.reset();
    while (!pos->cartItems().empty()) pos->removeFromCart(0);
    pos->clearCustomer();
    settle();
  }
}

TEST_P(SmallTillTest, ThePaymentKeysAreFortyFourPixelsHighAndInViewAtEightHundred) {
  sellable("a", 300);
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    showPageIn(language, {800, 600});
    // The dialog is measured against its screen, so on a screen of another size the checks below
    // would prove nothing.
    ASSERT_TRUE(test::onScreenOfSize(*page, {800, 600}))
        << "run with QT_QPA_PLATFORM=offscreen:configfile=tests/support/offscreen_screens.json";
    pos->addToCart(product("a"));
    pos->selectCustomer(customer(language == "fr" ? "c1" : "c2", 40));
    settle();
    page->showPaymentDialog();
    auto* dialog = test::topDialog<app::TillPaymentDialog>();
    ASSERT_NE(dialog, nullptr);
    // Pending show and layout events must run before positions and heights are read.
    QApplication::processEvents();
    EXPECT_LE(dialog->frameGeometry().height(), dialog->screen()->availableGeometry().height());
    int keys = 0;
    for (const char* label : {"1", "5", "9", "0", "C"}) {
      const QPushButton* key = test::button<QPushButton>(*dialog, label);
      ASSERT_NE(key, nullptr) << label;
      ++keys;
      EXPECT_EQ(key->height(), 44) << label;
      EXPECT_TRUE(wholeInView(*key)) << label;
    }
    // The confirm button is recognised by its height of 52, against 44 for the keys, and by being
    // visible and enabled, which avoids depending on its wording in each language.
    const QPushButton* confirm = nullptr;
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
      if (button->isVisible() && button->height() == 52 && button->isEnabled()) confirm = button;
    }
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(wholeInView(*confirm));
    dialog->reject();
    page.reset();
    while (!pos->cartItems().empty()) pos->removeFromCart(0);
    pos->clearCustomer();
    settle();
  }
}

// A 1280 × 720 panel at 125 % is a screen of 1024 × 576: with a reseller's discount and a loyalty block, for cash and
// for the card terminal's letters, every key stands whole in the dialog, the dialog within the screen, and nothing
// has to scroll.
TEST_P(SmallTillTest, EveryPaymentKeyIsWholeWithoutScrollingOnAScreenOf1024By576) {
  sellable("a", 300);
  loyalty->setFidelityEnabled(true);
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    showPageIn(language, {1024, 576});
    ASSERT_TRUE(test::onScreenOfSize(*page, {1024, 576}))
        << "run with QT_QPA_PLATFORM=offscreen:configfile=tests/support/offscreen_screens.json";
    pos->addToCart(product("a"));
    pos->selectCustomer(customer(language == "fr" ? "c1" : "c2", 40, "revendeur", 10));
    settle();
    page->showPaymentDialog();
    auto* dialog = test::topDialog<app::TillPaymentDialog>();
    ASSERT_NE(dialog, nullptr);
    QApplication::processEvents();
    // These two checks prove that the discount of 10 and the 40 points really take up room in the
    // dialog; without them the fit could pass on a shorter layout.
    EXPECT_TRUE(test::shows(*dialog, "Remise (10%)"));
    EXPECT_TRUE(test::shows(*dialog, "40 pts disponibles"));
    // Unlike a comparison of heights, this also covers the width and the position of the framed
    // window.
    EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
    const QScrollArea* figures = dialog->findChild<QScrollArea*>();
    ASSERT_NE(figures, nullptr);
    // Called once per pad, after the switch, so events are processed first to let the new keys be
    // laid out. A failed ASSERT leaves only this lambda, and the test goes on.
    const auto expectAllWhole = [&](const char* pad, const std::vector<const char*>& keys) {
      SCOPED_TRACE(pad);
      QApplication::processEvents();
      EXPECT_EQ(figures->verticalScrollBar()->maximum(), 0);
      for (const char* label : keys) {
        const QPushButton* key = test::button<QPushButton>(*dialog, label);
        ASSERT_NE(key, nullptr) << label;
        EXPECT_EQ(key->height(), 44) << label;
      }
      int shown = 0;
      for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        ++shown;
        EXPECT_TRUE(test::wholeInView(*button)) << button->text().toStdString();
      }
      // The sweep also meets buttons outside the pad, hence at least and not exactly: 7 for the
      // digits, 9 for the letters. It fails if too few buttons were visible to be checked.
      EXPECT_GE(shown, int(keys.size()));
    };
    expectAllWhole("digits", {"1", "5", "9", ".", "0", "⌫", "C"});
    test::dialogPicture(*page, *dialog, "ZIVORA_POS_SCREENSHOTS", QStringLiteral("payment-1024-%1.png").arg(language));
    // The picture is taken while the digits still show; the card terminal is then chosen before
    // the letters are asked for.
    test::button<QPushButton>(*dialog, "TPE")->click();
    test::button<QPushButton>(*dialog, "ABC")->click();
    expectAllWhole("letters", {"A", "G", "N", "U", "Z", "-", "123", "Spc", "⌫"});
    dialog->reject();
    page.reset();
    while (!pos->cartItems().empty()) pos->removeFromCart(0);
    pos->clearCustomer();
    settle();
  }
}

// What is checked here is layout, and it runs on SQLite alone.
INSTANTIATE_TEST_SUITE_P(Sqlite, SmallTillTest, ::testing::Values(testing::Engine::Sqlite), testing::engineName);

}  // namespace
}  // namespace zivora
