/*
 * Lays out a product label as one centred column of texts and an optional barcode, and prints it
 * or turns it into a PDF. document() measures everything first and throws when the label cannot
 * hold it, so a label that does not fit is refused before the printer is called. What it returns
 * carries a closure that only paints the measured column. printLabel() turns those exceptions into
 * results, while buildPdf() lets them reach its caller.
 */
#include "core/printing/label_printer.h"

#include <QDebug>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/database/product_price.h"
#include "core/database/schema/tables/label_templates_table.h"
#include "core/database/schema/tables/products_table.h"
#include "core/printing/printed_font.h"
#include "core/services/system_printers.h"
#include "core/utils/uuid_digits.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

namespace {

// One text of the label's column, or the barcode when `font` is absent.
struct ColumnItem {
  // In points, like the height; the gap of the first item in the column is dropped.
  double gapAbove = 0;
  std::optional<QFont> font;
  QString text;
  // For the barcode this is only the full height it starts from; painting uses the box worked out
  // in document().
  double height = 0;
  // Only the name may be shortened to the label's width; a code or a price never is.
  bool mayShorten = false;
};

// The height comes from the font and not from the text, so an empty text still takes a line. A
// size below 1 is raised to 1, as a font needs a positive pixel size.
ColumnItem textItem(double gapAbove, qint64 size, bool bold, QString text, bool mayShorten = false) {
  // In pixels: the page is painted in points on every device.
  const QFont font = PrintedFont::sans(int(std::max<qint64>(size, 1)), bold);
  return {gapAbove, font, std::move(text), QFontMetricsF(font).height(), mayShorten};
}

// A label that cannot be drawn: `what()` for the log, `explanation` for the user.
class LabelRefusal : public std::runtime_error {
 public:
  LabelRefusal(const QString& detail, QString explanation)
      : std::runtime_error(detail.toStdString()), explanation(std::move(explanation)) {}
  QString explanation;
};

// Only builds the refusal; the caller throws it.
LabelRefusal doesNotFit(const LabelTemplate& labelTemplate, const QString& what) {
  return LabelRefusal(u"the label is too small: "_s + what,
                      u"L'étiquette « "_s + labelTemplate.name +
                          u" » est trop petite pour ce produit : choisissez un modèle plus grand."_s);
}

}  // namespace

LabelPrinter::LabelPrinter(SystemPrinters& systemPrinters, DocumentPrinter& documentPrinter)
    : systemPrinters_(systemPrinters), documentPrinter_(documentPrinter) {}

// A failed lookup is logged and looks to the caller like a system without printers.
QStringList LabelPrinter::detectPrinters() const {
  try {
    return systemPrinters_.names();
  } catch (const std::exception& error) {
    qWarning().noquote() << u"[PRINT] Error: "_s + QString::fromUtf8(error.what());
    return {};
  }
}

// The label is laid out once and printed `copies` times, stopping at the first failure: if the
// second of three fails, the result is a failure although the first was already handed over. Zero
// or fewer copies count as printed without the label being laid out.
PrintResult LabelPrinter::printLabel(const QString& printerName, const Product& product, int copies,
                                     const LabelTemplate& labelTemplate) {
  const auto failed = [](PrintResult result) {
    qWarning().noquote() << u"[PRINT] Error: "_s + result.detail();
    return result;
  };
  if (copies <= 0) return PrintResult::printed();
  std::optional<PrintDocument> label;
  try {
    // LabelRefusal is itself a std::exception, so its handler must come first or the explanation
    // for the user would be lost.
    label = document(product, labelTemplate);
  } catch (const LabelRefusal& refusal) {
    return failed(PrintResult::refused(QString::fromUtf8(refusal.what()), refusal.explanation));
  } catch (const std::exception& error) {
    return failed(PrintResult::failed(QString::fromUtf8(error.what())));
  }
  for (int copy = 0; copy < copies; ++copy) {
    PrintResult result = documentPrinter_.print(printerName, *label);
    if (!result) return failed(std::move(result));
  }
  return PrintResult::printed();
}

LabelBarcode LabelPrinter::buildBarcode(const QString& text) { return LabelBarcode(text); }

// A missing and an empty SKU are treated alike: the code is then the digits made from the
// product's id, or the id itself when there are none.
QString LabelPrinter::barcodeText(const Product& product) {
  const QString sku = product.sku.value_or(QString());
  if (!sku.isEmpty()) return sku;
  return UuidDigits::encode(product.id).value_or(product.id);
}

PrintDocument LabelPrinter::document(const Product& product, const LabelTemplate& labelTemplate) {
  const QSizeF page(labelTemplate.widthMm * kPointsPerMm, labelTemplate.heightMm * kPointsPerMm);
  const double margin = labelTemplate.margin * kPointsPerMm;
  const QRectF content(margin, margin, page.width() - 2 * margin, page.height() - 2 * margin);
  // Written as a negation so that a size that is not a number is refused too. A label 40 mm wide
  // with a margin of 20 mm has no width left and stops here.
  if (!(content.width() > 0 && content.height() > 0)) throw doesNotFit(labelTemplate, u"its margins leave no room"_s);

  const qint64 size = labelTemplate.fontSize;
  std::vector<ColumnItem> column;
  // The other sizes follow from the template's: at 8 the name is set at 12, the code at 8 and the
  // price at 16.
  if (labelTemplate.showName) column.push_back(textItem(0, size + 4, true, product.name, true));
  const QString sku = product.sku.value_or(QString());
  if (labelTemplate.showSku && !sku.isEmpty()) {
    column.push_back(textItem(2, size, false, u"Code: "_s + sku));
  }
  // Shared because the paint closure keeps a copy of the pointer, and the symbol must outlive this
  // function.
  std::shared_ptr<const LabelBarcode> barcode;
  if (labelTemplate.showBarcode) {
    const QString code = barcodeText(product);
    try {
      // Only a text that cannot be encoded becomes a refusal here; any other exception passes
      // through and printLabel() reports it as a plain failure.
      barcode = std::make_shared<LabelBarcode>(buildBarcode(code));
    } catch (const std::invalid_argument& error) {
      throw LabelRefusal(QString::fromUtf8(error.what()) + u": \""_s + code + u'"',
                         u"Le code « "_s + code +
                             u" » ne peut pas être imprimé en code-barres : il ne doit contenir que des lettres sans "
                             u"accent, des chiffres et des signes simples."_s);
    }
    column.push_back({4, std::nullopt, {}, kBarcodeHeightPt});
  }
  if (labelTemplate.showPrice) {
    column.push_back(textItem(4, size + 8, true,
                              QString::number(ProductPrice::effective(product), 'f', 0) + u" DA"_s));
  }
  // Whichever item comes first, a gap above it would push the centred column off the middle.
  if (!column.empty()) column.front().gapAbove = 0;

  double height = 0;
  for (const ColumnItem& item : column) {
    // Counts the barcode at its full height for now; the sum is corrected once its box is known.
    height += item.gapAbove + item.height;
    if (item.font && !item.mayShorten &&
        QFontMetricsF(*item.font).horizontalAdvance(item.text) > content.width()) {
      throw doesNotFit(labelTemplate, u"\""_s + item.text + u"\" is wider than it"_s);
    }
  }
  QSizeF barcodeBox;
  if (barcode) {
    // The box keeps its proportions when narrowed, and gives up height when the texts need it.
    const double width = std::min(kBarcodeWidthPt, content.width());
    // How far the column passes the content's height with a full-height barcode, and so how much
    // the barcode must give up.
    const double overflow = std::max(height - content.height(), 0.0);
    // The smaller height wins: at half the full width the box has half the full height, unless an
    // overflow of, say, 10 points leaves even less than that.
    barcodeBox = QSizeF(width, std::min(kBarcodeHeightPt * width / kBarcodeWidthPt,
                                        kBarcodeHeightPt - overflow));
    if (barcode->dotsPerModule(width, kPrinterDotsPerInch) < 1) {
      throw doesNotFit(labelTemplate, u"the barcode of \""_s + barcode->text() + u"\" needs "_s +
                       QString::number((barcode->modules() + 2 * LabelBarcode::kQuietModules) /
                                           kPrinterDotsPerInch * 25.4,
                                       'f', 1) +
                       u" mm of width"_s);
    }
    // Measures the bars alone, without the white strip: a box 30 points high has bars of 24. A box
    // whose height fell to zero or below is refused here as well.
    if (barcodeBox.height() * (1 - LabelBarcode::kTextStripShare) < kMinBarcodeHeightPt) {
      throw doesNotFit(labelTemplate, u"no room for bars of a readable height"_s);
    }
    // Swaps the provisional full height for the real one, so that the total matches what the
    // closure paints.
    height += barcodeBox.height() - kBarcodeHeightPt;
  }
  // With a barcode, the box was already cut to make the column fit, perhaps exactly, hence the
  // tolerance for rounding. The check is there for columns of texts alone.
  if (height > content.height() + 1e-6) throw doesNotFit(labelTemplate, u"its texts take more than its height"_s);

  PrintDocument label;
  label.title = u"Etiquette "_s + product.name;
  label.pageSize = page;
  // Captured by value, since painting happens after this function has returned.
  label.paintPage = [column, barcode, barcodeBox, content, height](QPainter& painter) {
    // Centres the column vertically: 60 points of items in 80 of content start 10 below its top.
    // The steps of `y` below must add up to `height`.
    double y = content.top() + (content.height() - height) / 2;
    for (const ColumnItem& item : column) {
      y += item.gapAbove;
      if (item.font) {
        painter.setFont(*item.font);
        painter.setPen(Qt::black);
        const QFontMetricsF metrics(*item.font);
        painter.drawText(QRectF(content.left(), y, content.width(), item.height), Qt::AlignCenter,
                         item.mayShorten
                             ? metrics.elidedText(item.text, Qt::ElideRight, content.width())
                             : item.text);
        y += item.height;
      } else {
        // Keeps the width already tested with dotsPerModule(), so paint() finds room for at least
        // one dot per module.
        const QRectF box(content.left() + (content.width() - barcodeBox.width()) / 2, y,
                         barcodeBox.width(), barcodeBox.height());
        barcode->paint(painter, box, kPrinterDotsPerInch);
        y += barcodeBox.height();
      }
    }
  };
  return label;
}

QByteArray LabelPrinter::buildPdf(const Product& product, const LabelTemplate& labelTemplate) {
  return document(product, labelTemplate).toPdf();
}

}  // namespace zivora::printing
