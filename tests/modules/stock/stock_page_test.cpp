// The stock page driven by its tabs, at 1280×720 in French and Arabic, saved into the folder named by
// ZIVORA_STOCK_SCREENSHOTS when it is set.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QTableView>
#include <QTimer>

#include "core/database/table_statements.h"
#include "core/services/local_store.h"
#include "modules/stock/controllers/stock_controller.h"
#include "modules/stock/views/stock_page.h"
#include "support/opened_service_fixture.h"
#include "support/sale_writes_support.h"
#include "support/screen_texts.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

// Each test prepares its rows first and then calls showPage(), which builds a controller and a
// page over the stored data. The checks go through what the visible table or the page's texts
// show.
class StockPageTest : public test::WritesTest {
 protected:
  void SetUp() override {
    WritesTest::SetUp();
    // A fatal failure in the base SetUp() only returns from that function, so it has to be checked
    // here before the store is used.
    if (HasFatalFailure()) return;
    test::registerScreenTexts(store());
  }
  void TearDown() override {
    // The page was built on a reference to the controller, so it has to go first.
    page.reset();
    controller.reset();
    test::releaseScreenTexts();
    WritesTest::TearDown();
  }
  // May be called again within a test, but only after page.reset(): assigning the new controller
  // destroys the old one, which a page still alive would refer to.
  void showPage() {
    controller = std::make_unique<app::StockController>(service(), nullptr);
    page = std::make_unique<app::StockPage>(*controller);
    page->resize(1280, 720);
    test::showActive(*page);
    test::settle();
  }
  // Returns the first table on screen, or null when the current tab shows none, as with an empty
  // list. Callers fetch it again after each change of tab and check it before use.
  QTableView* visibleTable() {
    for (QTableView* table : page->findChildren<QTableView*>()) {
      if (table->isVisible()) return table;
    }
    return nullptr;
  }

  std::unique_ptr<app::StockController> controller;
  std::unique_ptr<app::StockPage> page;
};

TEST_P(StockPageTest, TabsShowTheProductsTheLowOnesAndTheMovements) {
  showPage();
  test::tap(test::button(*page, QStringLiteral("Stock bas")));
  EXPECT_TRUE(test::shows(*page, QStringLiteral("Stock bas")));
  test::tap(test::button(*page, QStringLiteral("Mouvements")));
  EXPECT_TRUE(test::shows(*page, QStringLiteral("Aucun mouvement")));
  // The first round ran on an empty database; dropping the page lets showPage() build a fresh one
  // over the rows added next.
  page.reset();

  addProduct(QStringLiteral("cafe"), -46);  // 4 on the shelf: low at the default 5
  addProduct(QStringLiteral("the"), -45);   // 5: not low
  // Raises the stock from 5 to 17 and leaves the one movement that the last tab must show as
  // "+12".
  service().receiveStock(QStringLiteral("the"), 12, false, 80);
  showPage();
  ASSERT_NE(visibleTable(), nullptr);
  EXPECT_EQ(visibleTable()->model()->rowCount(), 2);
  test::tap(test::button(*page, QStringLiteral("Stock bas")));
  ASSERT_NE(visibleTable(), nullptr);
  EXPECT_EQ(visibleTable()->model()->rowCount(), 1);
  EXPECT_EQ(visibleTable()->model()->index(0, 0).data().toString(), QStringLiteral("Produit cafe"));
  test::tap(test::button(*page, QStringLiteral("Mouvements")));
  ASSERT_NE(visibleTable(), nullptr);
  EXPECT_EQ(visibleTable()->model()->index(0, 0).data().toString(), QStringLiteral("Arrivage"));
  EXPECT_EQ(visibleTable()->model()->index(0, 3).data().toString(), QStringLiteral("+12"));
}

// Known types are shown under a French title, while an unknown one such as "inventaire" appears as
// stored. Positive quantities get a plus sign and negative ones keep their minus.
TEST_P(StockPageTest, MovementsShowTheirOwnTypeAndSign) {
  addProduct(QStringLiteral("cafe"), 0);
  const struct {
    const char* type;
    qint64 quantity;
    const char* title;
    const char* shown;
  } cases[] = {
      {"arrival", 12, "Arrivage", "+12"},
      {"return", 2, "Retour", "+2"},
      {"adjustment", -3, "Ajustement", "-3"},
      {"inventaire", 4, "inventaire", "+4"},
  };
  for (const auto& c : cases) {
    service().saveStockMovement(QStringLiteral("cafe"), std::nullopt, QString::fromLatin1(c.type), c.quantity);
  }
  showPage();
  test::tap(test::button(*page, QStringLiteral("Mouvements")));
  ASSERT_NE(visibleTable(), nullptr);
  QAbstractItemModel* model = visibleTable()->model();
  ASSERT_EQ(model->rowCount(), 4);
  // Title and quantity are joined per row, so a right title beside a wrong sign fails; the order
  // of the rows is not checked.
  QStringList shown;
  for (int row = 0; row < model->rowCount(); ++row) {
    shown << model->index(row, 0).data().toString() + QLatin1Char(' ') + model->index(row, 3).data().toString();
  }
  for (const auto& c : cases) {
    EXPECT_TRUE(shown.contains(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.title), QString::fromLatin1(c.shown))))
        << shown.join(" | ").toStdString();
  }
}

TEST_P(StockPageTest, ADoubleClickOnAProductOpensOneArrivalDialog) {
  addProduct(QStringLiteral("cafe"), -46);
  showPage();
  QTableView* table = visibleTable();
  ASSERT_NE(table, nullptr);
  // The dialog runs in place: each one that shows is counted and closed.
  int dialogs = 0;
  // A modal dialog holds up the double click until it closes, so only a timer firing inside the
  // dialog's own event loop can close it.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ++dialogs;
      dialog->reject();
    }
  });
  closer.start(10);
  // visualRect() is in viewport coordinates, so the click must go to the viewport and not to the
  // table.
  test::doubleClickAt(table->viewport(), table->visualRect(table->model()->index(0, 0)).center());
  // Leaves time for a second dialog to appear, which would raise the count to 2.
  test::settle();
  EXPECT_EQ(dialogs, 1);
}

TEST_P(StockPageTest, PicturesInFrenchAndArabic) {
  const char* names[] = {"Café moulu 250 g", "Thé vert", "Sucre 1 kg", "Gobelets 25 cl", "Eau 1,5 L", "Croissant"};
  const int shelf[] = {4, 5, 30, 2, 120, 9};
  for (int i = 0; i < 6; ++i) {
    const QString id = QStringLiteral("p%1").arg(i);
    // Added products start from 50, so the difference is passed: a shelf of 4 needs -46.
    addProduct(id, shelf[i] - 50);
    database().executor().execute(QStringLiteral("UPDATE products SET name = ?, sku = ? WHERE id = ?"),
                                  {QString::fromUtf8(names[i]), QStringLiteral("61130%1").arg(i), id});
  }
  service().receiveStock(QStringLiteral("p2"), 24, false, 95);
  service().receiveStock(QStringLiteral("p4"), 60, false, 30);
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    // Language and theme are set before showPage(), because the page is built anew for each
    // language.
    store().setValue(QStringLiteral("locale"), language);
    test::applyTheme(language);
    showPage();
    const QImage picture = test::pagePicture(*page, "ZIVORA_STOCK_SCREENSHOTS", QStringLiteral("stock-%1.png").arg(language));
    // Dividing by the pixel ratio gives the logical size: at a ratio of 2, 2560×1440 pixels still
    // make 1280×720.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
    page.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, StockPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
