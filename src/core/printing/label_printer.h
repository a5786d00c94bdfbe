// Product labels: one label as a one-page PDF sized by a label template, printed on a named
// printer without a dialog.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/printing/document_printer.h"
#include "core/printing/label_barcode.h"
#include "core/printing/print_result.h"

namespace zivora {
class SystemPrinters;
struct LabelTemplate;
struct Product;
}  // namespace zivora

namespace zivora::printing {

class LabelPrinter {
 public:
  static constexpr double kPointsPerMm = 72 / 25.4;
  // Bars are laid on the dot grid of the coarsest label printers in use (8 dots per mm); a
  // finer printer prints every module at the same width too.
  static constexpr double kPrinterDotsPerInch = 203;
  // The barcode's box when the label has room for it.
  static constexpr double kBarcodeWidthPt = 200;
  static constexpr double kBarcodeHeightPt = 50;
  // Bars lower than this do not scan reliably; a label that leaves less fails.
  static constexpr double kMinBarcodeHeightPt = 18;

  LabelPrinter(SystemPrinters& systemPrinters, DocumentPrinter& documentPrinter);

  // The system's printers by name; empty when they cannot be listed.
  QStringList detectPrinters() const;

  // `copies` one-page jobs, one after another; stops at the first copy not printed. Each failure
  // is logged "[PRINT] Error: ". Zero copies print nothing and succeed. Never throws.
  PrintResult printLabel(const QString& printerName, const Product& product, int copies,
                         const LabelTemplate& labelTemplate);

  // The page in millimetres with its margins, holding in a centred column: the name (bold, font
  // size + 4), "Code: " and the SKU (font size), the Code 128 of barcodeText(), the effective
  // price and " DA" (bold, font size + 8). The barcode's box is 200 × 50 pt when the label has
  // room, else scaled into the room left. Throws std::runtime_error when the content does not fit
  // the label, the barcode cannot be read at that size or its text cannot be written in Code 128;
  // printLabel() then tells the user why in French.
  static PrintDocument document(const Product& product, const LabelTemplate& labelTemplate);
  static QByteArray buildPdf(const Product& product, const LabelTemplate& labelTemplate);
  static LabelBarcode buildBarcode(const QString& text);
  // What the barcode carries: the SKU; without one, the id, an id in UUID form being written as
  // its number in 40 digits (UuidDigits, which the till reads back) so that it fits the smallest
  // labels (36 characters need 56 mm).
  static QString barcodeText(const Product& product);

 private:
  SystemPrinters& systemPrinters_;
  DocumentPrinter& documentPrinter_;
};

}  // namespace zivora::printing
