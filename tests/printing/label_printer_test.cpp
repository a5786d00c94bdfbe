/*
 * Checks that a product label becomes a PDF page whose barcode reads back, and that a label unable
 * to carry its content is refused before anything prints. The builders below supply one fixed
 * product and template, which the tests draw either through LabelPrinter's static calls or through
 * a printer set up with two fakes, one listing printer names and one recording the PDFs it is
 * handed. The static calls report a label that is too small by throwing, while printLabel gives a
 * failed result, a French message and one logged error. Expected texts and barcodes depend on the
 * fixed name, price and id, so a change to a builder must be carried into them.
 */
#include "core/printing/label_printer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <vector>

#include "core/database/schema/tables/label_templates_table.h"
#include "core/database/schema/tables/products_table.h"
#include "core/services/system_printers.h"
#include "support/pdf_barcode_reader.h"
#include "support/log_capture.h"

namespace zivora::printing {
namespace {

using namespace Qt::Literals::StringLiterals;

LabelTemplate label(double widthMm, double heightMm, double marginMm = 2, qint64 fontSize = 10) {
  LabelTemplate t{};
  t.id = u"l"_s;
  // The refusal message expected for small labels quotes this name between « ».
  t.name = u"Prix"_s;
  t.widthMm = widthMm;
  t.heightMm = heightMm;
  t.fontSize = fontSize;
  t.showName = true;
  t.showPrice = true;
  t.showBarcode = true;
  t.showSku = false;
  t.margin = marginMm;
  return t;
}

// With name and price off, a refusal can only come from the barcode or its bars, not from text
// that is too wide.
LabelTemplate barcodeOnly(double widthMm, double heightMm) {
  LabelTemplate t = label(widthMm, heightMm);
  t.showName = false;
  t.showPrice = false;
  return t;
}

Product product(std::optional<QString> sku, std::optional<double> price = 1500,
                std::optional<double> promoPrice = std::nullopt) {
  Product p{};
  // The barcode expected for a product without a SKU is this id written as a decimal number, so
  // the two change together.
  p.id = u"7f3c9a2e-5b1d-4c8e-9a0f-2d4b6e8c1a3f"_s;
  p.name = u"Thé à la menthe 250 g"_s;
  p.sku = std::move(sku);
  p.price = price;
  p.promoPrice = promoPrice;
  return p;
}

Product withId(Product p, const QString& id) {
  p.id = id;
  return p;
}

class NamedPrinters : public SystemPrinters {
 public:
  QStringList names() const override { return {u"Etiquettes"_s, u"Caisse"_s}; }
};

// Keeps the documents it is asked to print, answering with the planned results.
class RecordingDocumentPrinter : public DocumentPrinter {
 public:
  PrintResult print(const QString& printerName, const PrintDocument& document) override {
    // Recorded before the refusal is decided, so a refused copy still counts as an attempt.
    printed.emplace_back(printerName, document.toPdf());
    if (refuse) return PrintResult::failed(u"printer offline"_s);
    return PrintResult::printed();
  }
  std::vector<std::pair<QString, QByteArray>> printed;
  bool refuse = false;
};

TEST(LabelPrinterTest, PageInMillimetres) {
  const PrintDocument page = LabelPrinter::document(product(u"ZV-42"_s), label(50, 30));
  // A point is 1/72 inch: 50 mm x 72 / 25.4 = 141.73, and 30 mm gives 85.04.
  EXPECT_NEAR(page.pageSize.width(), 141.73, 0.01);
  EXPECT_NEAR(page.pageSize.height(), 85.04, 0.01);
  // Latin-1 maps each byte to one character, so the PDF's binary parts cannot upset the search for
  // its page box.
  const QString pdf = QString::fromLatin1(page.toPdf());
  EXPECT_TRUE(pdf.startsWith(u"%PDF-"_s));
  const QRegularExpressionMatch box =
      QRegularExpression(u"/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"_s).match(pdf);
  ASSERT_TRUE(box.hasMatch());
  // The PDF writer keeps page sizes in whole points.
  EXPECT_EQ(box.captured(1).toDouble(), 142);
  EXPECT_EQ(box.captured(2).toDouble(), 85);
}

// The trial label also shows name and price, so these can rule out a size as well as the barcode.
// Only a std::runtime_error counts as not fitting; any other exception fails the test.
bool fits(double widthMm, double heightMm) {
  try {
    LabelPrinter::document(product(u"ZV-2024-0042"_s), label(widthMm, heightMm));
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

TEST(LabelPrinterTest, BarcodeReadsBackFromThePrintedPageDownToTheSmallestLabel) {
  // The smallest label in whole millimetres, as the settings store them, that still carries a
  // readable barcode of this SKU: the narrowest width at 30 mm, then the lowest height at it.
  int width = 10;
  while (width < 50 && !fits(width, 30)) ++width;
  int height = 10;
  while (height < 30 && !fits(width, height)) ++height;
  RecordProperty("smallest_label_mm", std::to_string(width) + "x" + std::to_string(height));
  // A width below 50 means the first search ended on a fit at 30 mm high, so the height search,
  // which stops at 30 at the latest, also ends on a size that fits.
  ASSERT_LT(width, 50);
  // The width was found at 30 mm high; this checks that one millimetre less is refused at the
  // lowest height too.
  EXPECT_FALSE(fits(width - 1, height));
  EXPECT_FALSE(fits(width, height - 1));

  const struct {
    const char* name;
    Product product;
    LabelTemplate labelTemplate;
    // The id's value has 39 digits and a zero in front makes 40: Code 128 can write digits in
    // pairs, here 20 symbols.
    QString encoded;
  } cases[] = {
      {"50 x 30 mm", product(u"ZV-2024-0042"_s), label(50, 30), u"ZV-2024-0042"_s},
      {"smallest", product(u"ZV-2024-0042"_s), label(width, height), u"ZV-2024-0042"_s},
      // The id's 128 bits in digits: a UUID's 36 characters would need 56 mm.
      {"no SKU on the default label: the id as a number", product(std::nullopt), label(50, 30),
       u"0169126620439969399802802867083382889023"_s},
      {"an empty SKU counts as none", product(u""_s), label(50, 30), u"0169126620439969399802802867083382889023"_s},
      {"no SKU, an id not in UUID form: the id", withId(product(std::nullopt), u"p-42"_s), label(50, 30), u"p-42"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray pdf = LabelPrinter::buildPdf(c.product, c.labelTemplate);
    EXPECT_EQ(test::readPdfBarcode(pdf, int(LabelPrinter::kPrinterDotsPerInch)), c.encoded);
  }
}

TEST(LabelPrinterTest, ALabelTooSmallForItsContentIsReportedNotPrinted) {
  NamedPrinters system;
  RecordingDocumentPrinter documents;
  LabelPrinter printer(system, documents);
  const QString tooSmall = u"L'étiquette « Prix » est trop petite pour ce produit : choisissez un modèle plus grand."_s;
  // The first and third cases share 20 x 30 mm: alone, the barcode is what fails, but with the
  // price shown the price is reported instead. In the margins case, 10 mm at top and bottom use up
  // all 20 mm of height.
  const struct {
    const char* name;
    LabelTemplate labelTemplate;
    QString sku;
    const char* reason;
    QString message;
  } cases[] = {
      {"narrow", barcodeOnly(20, 30), u"ZV-2024-0042"_s,
       "the label is too small: the barcode of \"ZV-2024-0042\" needs", tooSmall},
      {"low", barcodeOnly(50, 8), u"ZV-2024-0042"_s, "the label is too small: no room for bars of a readable height",
       tooSmall},
      {"price wider than the label", label(20, 30), u"ZV-2024-0042"_s,
       "the label is too small: \"1500 DA\" is wider than it", tooSmall},
      {"margins", label(30, 20, 10), u"ZV-2024-0042"_s, "the label is too small: its margins leave no room", tooSmall},
      {"a SKU Code 128 cannot write", label(50, 30), u"THÉ-1"_s, "",
       u"Le code « THÉ-1 » ne peut pas être imprimé en code-barres : il ne doit contenir que des lettres sans accent, "
       u"des chiffres et des signes simples."_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps the count of error lines below to that case's own.
    zivora::test::LogCapture log;
    const PrintResult result = printer.printLabel(u"Etiquettes"_s, product(c.sku), 1, c.labelTemplate);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message(u"Etiquettes"_s), c.message);
    EXPECT_TRUE(documents.printed.empty());
    const QStringList lines = log.linesStartingWith(u"[PRINT] Error: "_s + QString::fromUtf8(c.reason));
    EXPECT_EQ(lines.size(), 1) << log.lines().join(u'\n').toStdString();
  }
}

TEST(LabelPrinterTest, CopiesPrintOneAfterAnotherAndStopAtARefusal) {
  NamedPrinters system;
  RecordingDocumentPrinter documents;
  LabelPrinter printer(system, documents);
  EXPECT_EQ(printer.detectPrinters(), (QStringList{u"Etiquettes"_s, u"Caisse"_s}));

  EXPECT_TRUE(printer.printLabel(u"Etiquettes"_s, product(u"ZV-42"_s), 3, label(50, 30)));
  ASSERT_EQ(documents.printed.size(), 3u);
  EXPECT_EQ(documents.printed[0].first, "Etiquettes");
  // Zero copies is a success that sends nothing, so the count stays at 3.
  EXPECT_TRUE(printer.printLabel(u"Etiquettes"_s, product(u"ZV-42"_s), 0, label(50, 30)));
  EXPECT_EQ(documents.printed.size(), 3u);

  documents.refuse = true;
  zivora::test::LogCapture log;
  EXPECT_FALSE(printer.printLabel(u"Etiquettes"_s, product(u"ZV-42"_s), 3, label(50, 30)));
  // Three copies were asked for, but the first refusal ends the run: 3 earlier documents plus 1
  // attempt make 4, with a single logged error.
  EXPECT_EQ(documents.printed.size(), 4u);
  EXPECT_EQ(log.lines(), QStringList{u"[PRINT] Error: printer offline"_s});
  EXPECT_EQ(printer.printLabel(u"Etiquettes"_s, product(u"ZV-42"_s), 1, label(50, 30)).message(u"Etiquettes"_s),
            u"L'imprimante « Etiquettes » n'a pas imprimé : vérifiez son nom et sa connexion."_s);
}

}  // namespace
}  // namespace zivora::printing
