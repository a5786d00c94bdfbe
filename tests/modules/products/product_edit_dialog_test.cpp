// The product edit dialog driven through its widgets: exact prefill, the changed fields only, the stock as a delta,
// the variants and their form; and the pictures of the catalogue screens at 1280×720.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>

#include "core/database/schema/tables/stock_movements_table.h"
#include "modules/products/views/product_edit_dialog.h"
#include "modules/products/views/variant_form_dialog.h"
#include "modules/products/repositories/product_repository.h"
#include "product_screens_fixture.h"
#include "support/control_looks.h"

namespace zivora {
namespace {

// Opens the edit dialog over a test database, types and taps as a user would, then reads the row
// back to see what was written. In the dialog tests the products go in first, the page opens next
// and the dialog is asked of the controller last. Work started by a tap finishes through the event
// loop, which is why a settle or a timed wait stands between an action and its check. One test
// drives the editor without any dialog, and one draws both screens in two languages.
class ProductEditDialogTest : public test::ProductScreensTest {
 protected:
  // The result is a QPointer, which turns null if the dialog is destroyed, so a test can still ask
  // about it after a save has closed it.
  QPointer<app::ProductEditDialog> openEdit(const QString& id) {
    controller->openEdit(id);
    return openDialog<app::ProductEditDialog>();
  }

  // Goes through the form's own parsing, so both numbers are handed over as text. QString::number
  // keeps six significant digits by default: 149.7 survives, while 12345.67 would arrive as
  // 12345.7. The pair holds one row for each of the two tables a variant is written in.
  void variant(const QString& id, const QString& name, double price, qint64 stock) {
    const auto rows = app::ProductForm::newVariant(id, "p1", {.name = name, .price = QString::number(price), .stock = QString::number(stock)});
    app::ProductRepository(service()).createVariant(rows.first, rows.second);
  }
};

TEST_P(ProductEditDialogTest, ItOpensOnPricesWithoutDecimalsAndWritesOnlyWhatChanged) {
  product("p1", "Jus", "J1", 1234.56, 10, std::nullopt, 199.6);
  openPage();
  auto dialog = openEdit("p1");
  ASSERT_FALSE(dialog.isNull());
  EXPECT_EQ(test::field(*dialog.data(), "Prix (DA)")->text(), "1235");
  EXPECT_EQ(test::field(*dialog.data(), "Prix promo (DA)")->text(), "200");
  EXPECT_EQ(test::field(*dialog.data(), "Stock")->text(), "10");

  // Another till sells two while the dialog is open.
  service().adjustStock(QString("p1"), std::nullopt, -2);
  test::type(test::field(*dialog.data(), "Nom"), "Jus frais");
  // The field opened on 10, so 15 means five more. Added to the 8 left after the other sale, that
  // gives the 13 checked below; writing 15 itself would bring the two sold items back.
  test::type(test::field(*dialog.data(), "Stock"), "15");
  test::tap(test::button(*dialog.data(), "Enregistrer"));
  test::settle();
  EXPECT_TRUE(closed(dialog));
  const Product saved = stored("p1");
  EXPECT_EQ(saved.name, "Jus frais");
  // The price text still reads 1235, as it did on opening, so the column is not written and
  // 1234.56 keeps its decimals.
  EXPECT_EQ(saved.price, 1234.56);
  EXPECT_EQ(saved.promoPrice, 199.6);
  EXPECT_EQ(saved.warehouseStock, 13);
  EXPECT_TRUE(sql::select(database(), database().stockMovements()).empty()) << "an edited stock leaves no trace";
}

TEST_P(ProductEditDialogTest, AFailedSaveKeepsTheDialogAndTheTillSwitchWritesAtOnce) {
  product("p1", "Jus", std::nullopt, 100, 10);
  openPage();
  auto dialog = openEdit("p1");
  ASSERT_FALSE(dialog.isNull());
  auto* till = test::button<QCheckBox>(*dialog.data(), "Active en vente comptoir");
  // The switch is as wide as the card; its text and mark take the left part.
  till->click();
  test::settle();
  EXPECT_FALSE(till->isChecked());
  EXPECT_FALSE(stored("p1").isActiveInPos);

  // The stock cannot be moved: the save fails after its first statement.
  database().executor().execute(
      "CREATE TRIGGER no_stock BEFORE UPDATE OF stock ON products BEGIN SELECT RAISE(ABORT, 'cut'); END");
  // Two changed fields are needed here: the name goes through one statement and the stock through
  // another, and the trigger stops just the one that touches stock.
  test::type(test::field(*dialog.data(), "Nom"), "Jus frais");
  test::type(test::field(*dialog.data(), "Stock"), "12");
  test::tap(test::button(*dialog.data(), "Enregistrer"));
  test::settle();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(test::field(*dialog.data(), "Nom")->text(), "Jus frais");
  // All or nothing: the name did not go without its stock.
  EXPECT_EQ(stored("p1").name, "Jus");
  EXPECT_TRUE(test::waitUntil([] { return !test::banners().isEmpty(); }));
  test::tap(test::button(*dialog.data(), "Annuler"));
  // Cancelling does not take the switch back, as it was written the moment it was clicked.
  EXPECT_FALSE(stored("p1").isActiveInPos);
}

TEST_P(ProductEditDialogTest, VariantsAreChangedExactlyAndDeletedOnlyWithTheRight) {
  product("p1", "T-shirt", std::nullopt, 1000, 0, std::nullopt, std::nullopt, 0, true);
  variant("v1", "Rouge", 149.7, 4);
  openPage();
  auto dialog = openEdit("p1");
  ASSERT_FALSE(dialog.isNull());
  dialog->findChild<QTabWidget*>()->setCurrentIndex(2);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*dialog.data(), "-  |  150 DA  |  Stock: 4"); }));
  test::tap(test::button(*dialog.data(), "Modifier"));
  auto* form = dialog->findChild<app::VariantFormDialog*>();
  // The form is searched again at each try, since it may not exist yet right after the tap; the
  // null check must come before isVisible.
  ASSERT_TRUE(test::waitUntil([&] { return (form = dialog->findChild<app::VariantFormDialog*>()) && form->isVisible(); }));
  EXPECT_EQ(test::field(*form, "Prix (DA)")->text(), "150");
  // 2.5 is not a whole number, so the stored 4 stays although the new name is saved.
  test::type(test::field(*form, "Stock"), "2.5");
  test::type(test::field(*form, "Nom *"), "Rouge vif");
  test::tap(test::button(*form, "Enregistrer"));
  test::settle();
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*dialog.data(), "Rouge vif"); }));
  EXPECT_EQ(stored("v1").stock, 4);
  EXPECT_EQ(stored("v1").price, 149.7);

  test::tap(test::button(*dialog.data(), "Supprimer"));
  QMessageBox* question = nullptr;
  // Deleting asks first. The button in the question has the same label as the one in the dialog,
  // so the next tap looks for it inside the message box.
  ASSERT_TRUE(test::waitUntil([&] { return (question = dialog->findChild<QMessageBox*>()) && question->isVisible(); }));
  EXPECT_EQ(question->text(), "Supprimer la variante \"Rouge vif\" ?");
  test::tap(test::button(*question, "Supprimer"));
  test::settle();
  EXPECT_TRUE(test::waitUntil([&] { return test::shows(*dialog.data(), "Aucune variante"); }));
  EXPECT_TRUE(service().getProductVariants("p1").empty());
}

TEST_P(ProductEditDialogTest, WithoutTheEditRightVariantsCannotBeChangedOrDeleted) {
  product("p1", "T-shirt", std::nullopt, 1000, 0, std::nullopt, std::nullopt, 0, true);
  variant("v1", "Rouge", 100, 4);
  rights = {QStringLiteral("products")};
  std::unique_ptr<app::ProductEditor> editor = controller->editor(stored("p1"));
  QStringList failures;
  QObject::connect(editor.get(), &app::ProductEditor::failed,
                   [&](const QString& title, const QString&) { failures << title; });
  // The refusal comes back as the return value and also through the failed signal, so the two
  // calls give the two titles counted below.
  EXPECT_EQ(editor->deleteVariant(stored("v1")), app::ProductEditor::Refusal::NotAllowed);
  EXPECT_EQ(editor->createVariant({.name = "Bleu"}), app::ProductEditor::Refusal::NotAllowed);
  test::settle();
  EXPECT_EQ(failures.size(), 2);
  EXPECT_EQ(service().getProductVariants("p1").size(), 1u);
}

// The list and the edit dialog at 1280×720 in French and Arabic, saved into the folder named by
// ZIVORA_PRODUCTS_SCREENSHOTS when it is set.
TEST_P(ProductEditDialogTest, PicturesInFrenchAndArabic) {
  const auto picture = [](QColor colour) {
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
  };
  // Two pictures are stored as a JSON array, while p2 below holds a single one as bare text.
  // Base64 has no quotes or backslashes, so it can go between the quotes without escaping.
  const QString pictures = QStringLiteral(R"(["%1","%2"])").arg(picture(QColor(255, 153, 0)), picture(QColor(255, 204, 0)));
  product("p1", "Jus d'orange pressé 1L", "6130001234567", 1234.56, 24, pictures, 999, 700);
  product("p2", "Croissant au beurre", "CR-01", 60, 80, picture(QColor(205, 133, 63)), std::nullopt, 35);
  product("p3", "Café crème", std::nullopt, 150, 0, std::nullopt, std::nullopt, 0);
  product("p4", "Eau minérale 1,5L", "6130009876543", 45, 300, std::nullopt, std::nullopt, 30);
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::applyTheme(language);
    openPage();
    ASSERT_EQ(rows(), 4);
    // The thumbnails are read in the background for the lines drawn: the picture waits for them.
    ASSERT_TRUE(test::waitUntil([&] {
      // Grabbing paints the page, and painting a line is what asks for its thumbnail, so each try
      // draws again.
      page->grab();
      return controller->thumbnails().pictures("p1") && controller->thumbnails().pictures("p2");
    }));
    test::settle();
    test::pagePicture(*page, "ZIVORA_PRODUCTS_SCREENSHOTS", QStringLiteral("products-%1.png").arg(language));
    auto dialog = openEdit("p1");
    ASSERT_FALSE(dialog.isNull());
    test::settle();
    test::dialogPicture(*page, *dialog, "ZIVORA_PRODUCTS_SCREENSHOTS", QStringLiteral("product-edit-%1.png").arg(language));
    // The way out is the secondary button, the action filled; the two options are the program's switches.
    EXPECT_FALSE(test::drawnFilled(*test::button(*dialog, "Annuler")));
    EXPECT_TRUE(test::drawnFilled(*test::button(*dialog, "Enregistrer")));
    for (const char* option : {"Ce produit a des variantes", "Active en vente comptoir"}) {
      ASSERT_NE(test::button(*dialog, option), nullptr) << option;
      EXPECT_TRUE(test::isSwitch(*test::button(*dialog, option))) << option;
    }
    // Every heading of the list reads whole.
    const QHeaderView* header = page->findChild<QTableView*>()->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
      const QString heading = header->model()->headerData(column, Qt::Horizontal).toString();
      // The size hint is the width the heading needs; a narrower column would cut its text.
      EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << heading.toStdString();
    }
    dialog->reject();
    page.reset();
    test::settle();
  }
  // The loop ends on Arabic, so French is put back for the tests that follow.
  test::applyTheme("fr");
}

// These tests run on SQLite alone; the trigger used above is written in its syntax.
INSTANTIATE_TEST_SUITE_P(Engines, ProductEditDialogTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
