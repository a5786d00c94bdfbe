// A label printed for a product without SKU, scanned at the till, on both engines: what the label's
// barcode reads as finds the product it was printed for.
#include <gtest/gtest.h>

#include "core/database/schema/tables/label_templates_table.h"
#include "core/printing/label_printer.h"
#include "pos_fixture.h"
#include "support/pdf_barcode_reader.h"

namespace zivora {
namespace {

// Prints labels for products stored without a SKU, reads the barcode back from the PDF and hands
// the text to the till's search. The fixture adds nothing to PosTest; it only gives the suite its
// own name for both engines. The test stores one template and three products, loads them into the
// till, then runs the cases against the same controller. The cart therefore grows from case to
// case, and each case compares it with its own starting size.
class LabelScanTest : public test::PosTest {};

TEST_P(LabelScanTest, TheLabelOfAProductWithoutSkuScansIntoTheCart) {
  service().saveLabelTemplate(LabelTemplatesCompanion::insert({.id = QStringLiteral("l"),
                                                               .name = QStringLiteral("Prix"),
                                                               .widthMm = 50,
                                                               .heightMm = 30,
                                                               .fontSize = 10,
                                                               .showName = true,
                                                               .showPrice = true,
                                                               .showBarcode = true,
                                                               .showSku = true,
                                                               .margin = 2,
                                                               .createdAt = QDateTime::currentDateTime()}));
  const LabelTemplate labelTemplate = service().getLabelTemplates().at(0);
  const struct {
    const char* what;
    QString id;
    bool active;
  } cases[] = {
      {"an id as the program makes them", QStringLiteral("7f3c9a2e-5b1d-4c8e-9a0f-2d4b6e8c1a3f"), true},
      {"an id stored in capitals", QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"), true},
      {"a product the till does not sell", QStringLiteral("c0ffee00-1234-4abc-8def-0123456789ab"), false},
  };
  // No SKU is passed, so Item leaves it empty and the label has only the id to identify the
  // product by. All three products are stored before the single load.
  for (const auto& c : cases) add({.id = c.id, .active = c.active});
  loadProducts();

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<QString> scanned = printing::test::readPdfBarcode(
        printing::LabelPrinter::buildPdf(product(c.id), labelTemplate), int(printing::LabelPrinter::kPrinterDotsPerInch));
    ASSERT_TRUE(scanned.has_value());
    // The size is taken afresh because the cart is not emptied between cases: it goes from 0 to 1,
    // from 1 to 2, and stays at 2 for the inactive product.
    const size_t before = pos->cartItems().size();
    EXPECT_EQ(pos->searchAndAdd(*scanned), c.active);
    settle();
    if (c.active) {
      ASSERT_EQ(pos->cartItems().size(), before + 1);
      EXPECT_EQ(pos->cartItems().back().product->id, c.id);
    } else {
      EXPECT_EQ(pos->cartItems().size(), before);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, LabelScanTest, ::testing::Values(testing::Engine::Sqlite, testing::Engine::Postgres),
                         testing::engineName);

}  // namespace
}  // namespace zivora
