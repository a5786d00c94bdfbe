// Pictures of the restaurant bar with its table picker and of the return dialog on a found ticket, in French and in
// Arabic, at 1280×720, and of the payment dialog over the till at 1280×720 and 800×600, for a sale paid in cash and for
// goods taken back whose points were spent; written to the folder named by ZIVORA_POS_SCREENSHOTS when it is set.
#include <gtest/gtest.h>

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "modules/pos/controllers/floor_board.h"
#include "modules/pos/controllers/return_lookup.h"
#include "modules/pos/views/restaurant_actions.h"
#include "modules/pos/views/restaurant_bar.h"
#include "modules/pos/views/return_lookup_dialog.h"
#include "modules/pos/views/table_picker_dialog.h"
#include "modules/pos/views/till_payment_dialog.h"
#include "support/in_view.h"
#include "till_screen_fixture.h"

namespace zivora {
namespace {

class TillDialogPicturesTest : public test::PosTest {
 protected:
  void TearDown() override {
    test::releaseScreens();
    PosTest::TearDown();
  }

  // Grabs the window and, when asked for, saves it as docs/<name>-<language>.png does.
  static void picture(QWidget& window, const QString& name, const QString& language) {
    const QImage image =
        test::pagePicture(window, "ZIVORA_POS_SCREENSHOTS", QStringLiteral("%1-%2.png").arg(name, language));
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(1280, 720));
  }
};

TEST_P(TillDialogPicturesTest, RestaurantBarAndReturnLookupInFrenchAndArabic) {
  enable("restaurant");
  add({.id = "steak", .price = 1200, .category = "plats"});
  add({.id = "soda", .price = 150, .category = "boissons"});
  loadProducts();
  floor.diningTables = {DiningTable{.id = "t1", .name = "Salle 1", .seats = 2}, DiningTable{.id = "t2", .name = "Salle 2", .seats = 4},
                        DiningTable{.id = "t3", .name = "Terrasse 3", .seats = 6},
                        DiningTable{.id = "t4", .name = "Terrasse 4", .seats = 4},
                        DiningTable{.id = "t5", .name = "Bar", .seats = 8},
                        DiningTable{.id = "t6", .name = "Salon privé", .seats = 10}};
  floor.open = {test::RecordingFloor::bill("tab-1", app::PosSession::eatIn, {{"steak", 2, 1200, true}}, "t3")};
  floor.open[0].tab.openedAt = QDateTime::currentDateTime().addSecs(-47 * 60);
  tap("steak");
  tap("soda");
  pos->setTable(floor.diningTables[1]);
  sell("cash", 2000);
  const Sale sale = *onlySale();
  tap("steak");
  tap("soda");
  pos->setTable(floor.diningTables[2]);
  pos->setPagerNumber(QString());

  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    test::applyTheme(language);
    app::FloorBoard board(floor);
    QWidget window;
    window.resize(1280, 720);
    auto* row = new QHBoxLayout(&window);
    auto* tables = new app::TablePickerDialog(board, &window);
    tables->setWindowFlags(Qt::Widget);
    row->addWidget(tables, 1);
    auto* cart = new QWidget(&window);
    cart->setFixedWidth(400);
    auto* column = new QVBoxLayout(cart);
    column->addWidget(new app::RestaurantBar(*pos, *features, &board, cart));
    column->addStretch();
    column->addWidget(new app::RestaurantActions(*pos, *features, &board, cart));
    row->addWidget(cart);
    test::showActive(window);
    ASSERT_TRUE(test::waitUntil([&] { return test::button(window, "Salon privé") != nullptr; }));
    picture(window, "restaurant-bar", language);

    // The dialog as the till opens it, a window of its own over the page.
    app::ReturnLookup lookup(service(), *pos);
    QWidget frame;
    frame.resize(1280, 720);
    test::showActive(frame);
    app::ReturnLookupDialog dialog(lookup, &frame);
    dialog.show();
    lookup.search(sale.reference.toLower());
    ASSERT_TRUE(test::waitUntil([&] { return lookup.sale().has_value(); }));
    test::settle();
    const QImage image = test::dialogPicture(frame, dialog, "ZIVORA_POS_SCREENSHOTS",
                                             QStringLiteral("return-lookup-%1.png").arg(language));
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(1280, 720));
    dialog.hide();
  }
}

class PaymentPicturesTest : public test::TillScreenTest {
 protected:
  // Every text is whole and starts its line on the side of the language.
  static void expectWholeTextsOnTheirSide(const QWidget& dialog) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().isEmpty()) continue;
      EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
      EXPECT_TRUE(test::startsItsLine(*label)) << label->text().toStdString();
    }
  }

  // The picture's name for that language and size.
  static QString pictureName(const QString& name, const QString& language, QSize size) {
    return name + (size.width() == 1280 ? QString() : QStringLiteral("-800")) + QLatin1Char('-') + language +
           QStringLiteral(".png");
  }
};

TEST_P(PaymentPicturesTest, CashWithChangeOverACartInFrenchAndArabic) {
  sellable("baguette", 40);
  sellable("croissant", 80);
  sellable("tarte", 2800);
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
      SCOPED_TRACE((language + QString::number(size.width())).toStdString());
      showPageIn(language, size);
      // The dialog fits itself to its screen: its pictures need a screen of their size.
      const bool screenOfSize = test::onScreenOfSize(*page, size);
      if (!qEnvironmentVariableIsEmpty("ZIVORA_POS_SCREENSHOTS")) {
        ASSERT_TRUE(screenOfSize) << "run with QT_QPA_PLATFORM=offscreen:configfile=tests/support/offscreen_screens.json";
      }
      if (pos->cartItems().empty()) {
        for (const char* id : {"baguette", "baguette", "baguette", "baguette", "baguette", "croissant", "croissant",
                               "croissant", "tarte"}) {
          pos->addToCart(product(id));
        }
        settle();
      }
      page->showPaymentDialog();
      auto* dialog = test::topDialog<app::TillPaymentDialog>();
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->screen(), page->screen());
      // The whole pad stays in sight, on a short screen too.
      const auto* scroll = dialog->findChild<QScrollArea*>();
      ASSERT_NE(scroll, nullptr);
      QApplication::processEvents();
      for (const QPushButton* key : dialog->findChildren<QPushButton*>()) {
        if (!key->isVisible()) continue;
        EXPECT_TRUE(test::wholeInView(*key)) << key->text().toStdString();
      }
      for (const char* key : {"5", "0", "0", "0"}) test::button<QPushButton>(*dialog, key)->click();
      const QImage picture =
          test::dialogPicture(*page, *dialog, "ZIVORA_POS_SCREENSHOTS", pictureName("payment", language, size));
      EXPECT_EQ(picture.size() / picture.devicePixelRatio(), size);
      // Amounts are whole dinars with no thousands separator.
      for (const char* text : {"3240 DA", "5000 DA", "Monnaie à rendre", "1760 DA"}) {
        EXPECT_TRUE(test::shows(*dialog, text)) << text;
      }
      // The pads keep the order of a keyboard's keys.
      expectWholeTextsOnTheirSide(*dialog);
      const auto left = [&](const char* key) { return test::button<QPushButton>(*dialog, key)->mapToGlobal(QPoint()).x(); };
      EXPECT_LT(left("1"), left("3"));
      EXPECT_LT(left("0"), left("⌫"));
      // The body scrolls only when the screen is too short for it.
      EXPECT_TRUE(scroll->verticalScrollBar()->maximum() == 0 ||
                  dialog->frameGeometry().height() >= dialog->screen()->availableGeometry().height() - 40);
      dialog->reject();
      page.reset();
    }
  }
}

// A coat of 1000 DA that earned 100 points, spent since on a scarf, comes back: 900 DA go back to the customer and the
// 100 DA the points were worth stay in the till.
TEST_P(PaymentPicturesTest, GoodsTakenBackWithTheirPointsSpentInFrenchAndArabic) {
  sellable("coat", 1000);
  sellable("scarf", 100);
  loyalty->setFidelityEnabled(true);
  loyalty->setConversionType(app::FidelityConfig::amount);
  loyalty->setPerPoint(1);
  loyalty->addTier(100, 1, 100000);
  loadProducts();
  tap("coat");
  pos->selectCustomer(customer("k", 0));
  sell("cash", 1000);
  const Sale coat = *onlySale();
  tap("scarf");
  pos->selectCustomer(service().getCustomer("k").value());
  sell("cash", 0, true);
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
      SCOPED_TRACE((language + QString::number(size.width())).toStdString());
      showPageIn(language, size);
      if (!qEnvironmentVariableIsEmpty("ZIVORA_POS_SCREENSHOTS")) {
        ASSERT_TRUE(test::onScreenOfSize(*page, size))
            << "run with QT_QPA_PLATFORM=offscreen:configfile=tests/support/offscreen_screens.json";
      }
      if (pos->cartItems().empty()) {
        pos->addReturnFromSaleItem(service().getSaleItems(coat.id).front(), coat);
        ASSERT_TRUE(test::waitUntil([&] { return pos->paymentFigures(false).pointsKeptBack == 100; }));
      }
      page->showPaymentDialog();
      auto* dialog = test::topDialog<app::TillPaymentDialog>();
      ASSERT_NE(dialog, nullptr);
      const QImage picture =
          test::dialogPicture(*page, *dialog, "ZIVORA_POS_SCREENSHOTS", pictureName("payment-return", language, size));
      EXPECT_EQ(picture.size() / picture.devicePixelRatio(), size);
      for (const char* text : {"Retenu pour points dépensés", "100 DA", "À rendre au client", "900 DA"}) {
        EXPECT_TRUE(test::shows(*dialog, text)) << text;
      }
      expectWholeTextsOnTheirSide(*dialog);
      dialog->reject();
      page.reset();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, PaymentPicturesTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

INSTANTIATE_TEST_SUITE_P(Engines, TillDialogPicturesTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
