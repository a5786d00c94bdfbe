// The arrival dialog driven by its fields and buttons: it writes first and closes only once the arrival is stored; a
// refused entry or a failed write keeps it open with what was typed.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "modules/stock/controllers/stock_controller.h"
#include "modules/stock/views/arrival_dialog.h"
#include "support/opened_service_fixture.h"
#include "support/sale_writes_support.h"
#include "support/screen_texts.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

class ArrivalDialogTest : public test::WritesTest {
 protected:
  void SetUp() override {
    WritesTest::SetUp();
    if (HasFatalFailure()) return;
    test::registerScreenTexts(store());
    addProduct(QStringLiteral("shirt"), 0, 100, true);
    addVariant(QStringLiteral("shirt"), QStringLiteral("shirt-m"), 0);
    controller = std::make_unique<app::StockController>(service(), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return controller->products().size() == 1; }));
    // The banner of a stored arrival shows on the window the dialog belongs to.
    host.resize(800, 600);
    test::showActive(host);
    dialog = std::make_unique<app::ArrivalDialog>(*controller, controller->products().front(), &host);
    test::showActive(*dialog);
  }
  void TearDown() override {
    dialog.reset();
    controller.reset();
    test::releaseScreenTexts();
    WritesTest::TearDown();
  }
  void enter(const QString& quantity, const QString& price) {
    test::field(*dialog, QStringLiteral("Quantité"))->setText(quantity);
    test::field(*dialog, QStringLiteral("Prix unitaire (DA)"))->setText(price);
    test::tap(test::button(*dialog, QStringLiteral("Confirmer")));
  }

  QWidget host;
  std::unique_ptr<app::StockController> controller;
  std::unique_ptr<app::ArrivalDialog> dialog;
};

TEST_P(ArrivalDialogTest, ARefusedEntryStaysOpenAndAValidOneClosesOnceStored) {
  enter(QStringLiteral("2.5"), QStringLiteral("12,5"));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(test::shows(*dialog, app::ArrivalDialog::kInvalidEntry));
  EXPECT_EQ(count(QStringLiteral("stock_movements")), 0);

  test::button<QCheckBox>(*dialog, QStringLiteral("Impact aussi les variantes"))->click();
  enter(QStringLiteral("3"), QStringLiteral("12,5"));
  ASSERT_TRUE(test::waitUntil([&] { return !dialog->isVisible(); }));
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(warehouseStockOf(QStringLiteral("shirt")), 53);
  EXPECT_EQ(variantStockOf(QStringLiteral("shirt-m")), 3);
  EXPECT_EQ(real(QStringLiteral("SELECT purchase_price FROM products WHERE id = 'shirt'")), 12.5);
  EXPECT_TRUE(test::banners().contains(QStringLiteral("Succes: Stock mis a jour")));
}

TEST_P(ArrivalDialogTest, AFailedWriteKeepsTheDialogAndWhatWasTyped) {
  database().executor().execute(QStringLiteral("ALTER TABLE stock_movements RENAME TO stock_movements_away"));
  enter(QStringLiteral("3"), QStringLiteral("12,5"));
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*dialog, QStringLiteral("Confirmer"))->isEnabled(); }));
  database().executor().execute(QStringLiteral("ALTER TABLE stock_movements_away RENAME TO stock_movements"));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(test::field(*dialog, QStringLiteral("Quantité"))->text(), QStringLiteral("3"));
  EXPECT_EQ(warehouseStockOf(QStringLiteral("shirt")), 50) << "the whole arrival is undone";
  EXPECT_EQ(count(QStringLiteral("sync_queue")), 0);
  EXPECT_TRUE(test::banners().isEmpty());
}

// The screens run on SQLite; the storage beneath them runs on both engines in the controller tests.
INSTANTIATE_TEST_SUITE_P(Engines, ArrivalDialogTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
