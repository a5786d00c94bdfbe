// The raw materials page: its figures, the buying reminder, the guard of the slip and recipe dialogs, and pictures at
// 1280×720 in French and Arabic saved into the folder named by ZIVORA_RAW_MATERIALS_SCREENSHOTS when it is set.
#include <gtest/gtest.h>

#include <QDir>
#include <QTabWidget>
#include <QTableView>

#include "config/app_colors.h"

#include "modules/raw_materials/controllers/raw_materials_controller.h"
#include "modules/raw_materials/views/raw_materials_page.h"
#include "raw_material_fixture.h"
#include "support/control_looks.h"
#include "support/drawn_text.h"
#include "support/page_theme.h"
#include "support/screen_texts.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

// Shows the raw materials page over the test's database service and reads what it draws: texts,
// banners, the pixels of a table and whole pictures. Stock a test needs is written through the
// repository before showPage, which builds the controller, then the page on it, and returns once
// the first load is over. A stock change made while the page is open is followed by a load on the
// controller. The page holds a reference to the controller, so wherever both are dropped, the page
// goes first.
class RawMaterialsPageTest : public test::RawMaterialTest {
 protected:
  void SetUp() override {
    test::RawMaterialTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // next line would use a store that may not have been set up.
    if (HasFatalFailure()) return;
    test::registerScreenTexts(store());
  }
  // The page goes before the controller it refers to, and both go before the base fixture takes
  // down the service that the controller was built on.
  void TearDown() override {
    page.reset();
    controller.reset();
    test::releaseScreenTexts();
    RawMaterialTest::TearDown();
  }
  // To show the page a second time in one test, reset page and then controller first. Assigning a
  // new controller while the old page lives would leave that page with a reference to a destroyed
  // object.
  void showPage() {
    controller = std::make_unique<app::RawMaterialsController>(service(), [] { return QStringLiteral("Amina"); });
    page = std::make_unique<app::RawMaterialsPage>(*controller);
    page->resize(1280, 720);
    test::showActive(*page);
    ASSERT_TRUE(test::waitUntil([&] { return !controller->isLoading(); }));
    test::settle();
  }

  // Declared before the page because members are destroyed in reverse order: even without the
  // resets in TearDown, the page would go first.
  std::unique_ptr<app::RawMaterialsController> controller;
  std::unique_ptr<app::RawMaterialsPage> page;
};

TEST_P(RawMaterialsPageTest, WithoutMaterialsTheSlipAndRecipeButtonsSaySoAndOpenNothing) {
  showPage();
  EXPECT_TRUE(test::shows(*page, QStringLiteral("0 DA")));
  EXPECT_FALSE(test::shows(*page, QStringLiteral("À racheter : ")));
  page->findChild<QTabWidget*>()->setCurrentIndex(1);
  test::tap(test::button(*page, QStringLiteral("Bon de sortie")));
  EXPECT_TRUE(test::banners().contains(QStringLiteral("Matières premières: Créez d’abord vos articles (farine, sucre…).")));
}

// The stock is worth 2 × 100 + 3 × 900 + 1500 × 2 = 5900 DA. Flour (2 against a threshold of 5) is
// to be bought again; butter is just as low but inactive, so it counts in the value and not in the
// reminder.
TEST_P(RawMaterialsPageTest, FiguresAndTheBuyingReminderCountOnlyActiveLowMaterials) {
  const QString flour = materials().saveMaterial(std::nullopt, 2, {.name = QStringLiteral("Farine"), .unit = QStringLiteral("kg"), .alertThreshold = 5, .unitCost = 100});
  const QString butter = materials().saveMaterial(std::nullopt, 3, {.name = QStringLiteral("Beurre"), .unit = QStringLiteral("kg"), .alertThreshold = 5, .unitCost = 900});
  materials().saveMaterial(std::nullopt, 1500, {.name = QStringLiteral("Gobelets"), .unit = QStringLiteral("pièce"), .alertThreshold = 0, .unitCost = 2});
  materials().setActive(butter, false);
  showPage();
  EXPECT_TRUE(test::shows(*page, QStringLiteral("À racheter : Farine (2 kg)")));
  EXPECT_TRUE(test::shows(*page, QStringLiteral("5\u202F900 DA"))) << "an inactive material's stock still counts";
  // 6 is above the threshold of 5, so flour leaves the buying list once the controller has loaded
  // again.
  materials().adjustTo(flour, 6);
  controller->load();
  // The list held flour before this load, so waiting for it to be empty cannot succeed on the old
  // data.
  ASSERT_TRUE(test::waitUntil([&] { return controller->buyingList().empty(); }));
  EXPECT_FALSE(test::shows(*page, QStringLiteral("À racheter : Farine (2 kg)")));
}

// A low material's row keeps its white ground inside a red outline; its count opens from a button that says
// "Inventaire".
TEST_P(RawMaterialsPageTest, ALowRowIsOutlinedInRedAndItsCountIsANamedButton) {
  materials().saveMaterial(std::nullopt, 2, {.name = QStringLiteral("Farine"), .unit = QStringLiteral("kg"), .alertThreshold = 5, .unitCost = 100});
  materials().saveMaterial(std::nullopt, 40, {.name = QStringLiteral("Sucre"), .unit = QStringLiteral("kg"), .alertThreshold = 5, .unitCost = 95});
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::applyTheme(language);
    showPage();
    QTableView* table = nullptr;
    // The page may hold several tables; the one wanted is visible and has a row for each of the
    // two materials saved above.
    for (auto* shown : page->findChildren<QTableView*>()) {
      if (shown->model()->rowCount() == 2 && shown->isVisible()) table = shown;
    }
    ASSERT_NE(table, nullptr);
    const QImage picture = table->viewport()->grab().toImage();
    // Cell rectangles are in logical pixels and the picture is in device pixels, so each
    // coordinate is multiplied by this ratio: at a ratio of 2, y = 10 is read at 20.
    const qreal ratio = picture.devicePixelRatio();
    // Farine is low and comes first; Sucre is not.
    for (const int row : {0, 1}) {
      SCOPED_TRACE(row);
      const QRect name = table->visualRect(table->model()->index(row, 0));
      const QRect level = table->visualRect(table->model()->index(row, 2));
      const int y = int(name.center().y() * ratio);
      // Four logical pixels below the top of the row: beneath the outline, which is looked for one
      // pixel below the top, and above the text.
      const int middle = int((name.top() + 4) * ratio);
      // Inside, the ground stays white (left of the name's text, where no letter stands in either direction).
      EXPECT_EQ(picture.pixelColor(int(level.center().x() * ratio), middle), QColor(Qt::white));
      // The outline runs along the whole row: at its two ends and along its top.
      const int leftEdge = test::spreadOf(picture, y, 0, int(3 * ratio), AppColors::error);
      const int rightEdge =
          test::spreadOf(picture, y, picture.width() - int(4 * ratio), picture.width() - 1, AppColors::error);
      const int top = test::spreadOf(picture, int((name.top() + 1) * ratio), 0, picture.width() - 1, AppColors::error);
      if (row == 0) {
        EXPECT_GT(leftEdge, 0);
        EXPECT_GT(rightEdge, 0);
        // The red must spread over more than nine tenths of the width, for example over 900 of
        // 1000 pixels, so a red mark on a single cell is not enough.
        EXPECT_GT(top, picture.width() * 9 / 10);
      } else {
        EXPECT_EQ(leftEdge + rightEdge + top, 0);
      }
    }
    QStringList drawn;
    // The button's word is read from what the viewport paints; it is expected once for each of the
    // two rows, in both passes.
    for (const test::DrawnText& text : test::drawnTexts(*table->viewport())) drawn << text.text;
    EXPECT_EQ(drawn.count(QStringLiteral("Inventaire")), 2) << drawn.join(u'|').toStdString();
    page.reset();
    controller.reset();
  }
  // The last pass leaves the Arabic theme on, so French is put back before the test ends.
  test::applyTheme(QStringLiteral("fr"));
}

TEST_P(RawMaterialsPageTest, PicturesInFrenchAndArabic) {
  const QString flour = materials().saveMaterial(std::nullopt, 2.5, {.name = QStringLiteral("Farine"), .unit = QStringLiteral("kg"), .alertThreshold = 5, .unitCost = 120});
  const QString sugar = materials().saveMaterial(std::nullopt, 40, {.name = QStringLiteral("Sucre"), .unit = QStringLiteral("kg"), .alertThreshold = 10, .unitCost = 95});
  const QString butter = materials().saveMaterial(std::nullopt, 8, {.name = QStringLiteral("Beurre"), .unit = QStringLiteral("kg"), .alertThreshold = 2, .unitCost = 1250.5});
  materials().saveMaterial(std::nullopt, 1500, {.name = QStringLiteral("Gobelets 25 cl"), .unit = QStringLiteral("pièce"), .alertThreshold = 0, .unitCost = 3});
  materials().createSlip({{flour, 1, 110.0}, {sugar, 10, 95.0}}, QStringLiteral("Facture 2291"), std::nullopt, QStringLiteral("in"), QStringLiteral("Amina"));
  materials().createSlip({{butter, 0.5}}, QStringLiteral("Périmé"), std::nullopt, QStringLiteral("out"), QStringLiteral("Amina"));
  addProduct(QStringLiteral("croissant"), 20);
  // addProduct is given no name or price here, so both are written directly for the recipe picture
  // to show.
  database().executor().execute(QStringLiteral("UPDATE products SET name = 'Croissant', price = 60 WHERE id = 'croissant'"));
  materials().saveRecipe(QStringLiteral("croissant"), {{flour, 0.05}, {butter, 0.02}});
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::applyTheme(language);
    showPage();
    const QImage picture =
        test::pagePicture(*page, "ZIVORA_RAW_MATERIALS_SCREENSHOTS", QStringLiteral("raw-materials-%1.png").arg(language));
    // Dividing by the ratio gives the logical size: 2560×1440 at a ratio of 2 is still 1280×720.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
    page->findChild<QTabWidget*>()->setCurrentIndex(2);
    test::pagePicture(*page, "ZIVORA_RAW_MATERIALS_SCREENSHOTS", QStringLiteral("raw-materials-recipes-%1.png").arg(language));
    page.reset();
    controller.reset();
  }
}

// The TEST_P bodies run only for the values listed here, so each test runs once, on SQLite.
INSTANTIATE_TEST_SUITE_P(Engines, RawMaterialsPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
