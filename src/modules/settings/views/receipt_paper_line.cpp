/*
 * Turns one receipt line into a widget of fixed size and paints it. The constructor does the
 * costly work once, preparing the QR image or the line's picture and deriving the height.
 * paintEvent then picks one way to draw: QR, barcode, picture or plain text. Heights and drawing
 * share the same constants and helpers, so a change to one has to be matched in the other or lines
 * get cut off or gaps appear.
 */
#include "modules/settings/views/receipt_paper_line.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/printing/qr_symbol.h"
#include "core/printing/receipt_line_picture.h"

namespace zivora::app {

using namespace Qt::Literals::StringLiterals;

namespace {

// The QR side and the barcode width are fractions of the line's width; the gap, barcode height and
// text size are pixels. kLineHeight multiplies a font's pixel size.
constexpr double kQrSide = 0.42;
constexpr double kQrGap = 4;
constexpr double kBarcodeWidth = 0.7;
constexpr double kBarcodeHeight = 44;
constexpr int kBarcodeTextSize = 11;
constexpr double kLineHeight = 1.25;

int textPixelSize(int size) { return size == 2 ? 28 : 14; }

// Text of size 0 takes 1.25 × 14 = 17.5 pixels. Size 1 doubles that to 35, and size 2 reaches 35
// as well, through its 28-pixel font. A barcode takes 44 + 1.25 × 11 = 57.75.
double lineHeight(const printing::ReceiptLine& line, double lineWidth) {
  if (line.isQr) return kQrGap + kQrSide * lineWidth + kQrGap;
  if (line.isBarcode) return kBarcodeHeight + kLineHeight * kBarcodeTextSize;
  const double box = kLineHeight * textPixelSize(line.size);
  return line.size == 1 ? 2 * box : box;
}

Qt::Alignment horizontal(const QString& align) {
  if (align == "center"_L1) return Qt::AlignHCenter;
  if (align == "right"_L1) return Qt::AlignRight;
  return Qt::AlignLeft;
}

}  // namespace

ReceiptPaperLine::ReceiptPaperLine(printing::ReceiptLine line, double lineWidth, int charsPerLine, QWidget* parent)
    : QWidget(parent), line_(std::move(line)), lineWidth_(lineWidth) {
  if (line_.isQr) qr_ = printing::QrSymbol::modules(line_.text);
  if (printing::ReceiptLinePicture::needed(line_)) picture_ = printing::ReceiptLinePicture::draw(line_, charsPerLine);
  // A picture keeps its proportions across the line's width.
  const double height = picture_.isNull() ? lineHeight(line_, lineWidth_)
                                          : lineWidth_ * picture_.height() / std::max(1, picture_.width());
  // Rounded up, so that a fraction of a pixel never cuts the last row or column: 17.5 becomes 18.
  setFixedSize(int(std::ceil(lineWidth_)), int(std::ceil(height)));
  setAccessibleName(line_.text);
}

QFont ReceiptPaperLine::previewFont(int pixelSize) {
  QFont font;
  font.setFamilies({u"Menlo"_s, u"Courier New"_s, u"Consolas"_s, u"monospace"_s});
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPixelSize(pixelSize);
  return font;
}

QList<QRectF> ReceiptPaperLine::imitationBars(const QString& text, double width, double height) {
  QList<bool> marks;
  for (const QChar character : text) {
    for (int bit = 0; bit < 7; ++bit) marks.append((character.unicode() >> bit) & 1);
    marks.append(false);
  }
  // Four extra modules leave a margin of two on each side. "A" (binary 1000001) gives 8 marks, so
  // a module is a twelfth of the width and the bars stand at marks 0, 3 and 6. Empty text divides
  // by 4 and yields no bars.
  const double module = width / double(marks.size() + 4);
  QList<QRectF> bars;
  for (qsizetype i = 0; i < marks.size(); ++i) {
    if (marks[i] || i % 3 == 0) bars.append(QRectF(double(i + 2) * module, 0, 0.9 * module, height));
  }
  return bars;
}

void ReceiptPaperLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (line_.isQr) {
    const double side = kQrSide * lineWidth_;
    const QRectF box((lineWidth_ - side) / 2, kQrGap, side, side);
    if (!qr_.isNull()) painter.drawImage(box, qr_);
    return;
  }
  if (line_.isBarcode) {
    const double barsWidth = kBarcodeWidth * lineWidth_;
    painter.save();
    // The shift centres the bars only; restore() undoes it so that the text below is centred on
    // the full line width.
    painter.translate((lineWidth_ - barsWidth) / 2, 0);
    for (const QRectF& bar : imitationBars(line_.text, barsWidth, kBarcodeHeight)) painter.fillRect(bar, Qt::black);
    painter.restore();
    painter.setPen(Qt::black);
    painter.setFont(previewFont(kBarcodeTextSize));
    painter.drawText(QRectF(0, kBarcodeHeight, lineWidth_, kLineHeight * kBarcodeTextSize), Qt::AlignCenter,
                     line_.text);
    return;
  }
  if (!picture_.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), size()), picture_);
    return;
  }
  paintText(painter);
}

void ReceiptPaperLine::paintText(QPainter& painter) {
  QFont font = previewFont(textPixelSize(line_.size));
  font.setBold(line_.bold);
  font.setUnderline(line_.underline);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const double box = kLineHeight * textPixelSize(line_.size);
  const double textWidth = QFontMetricsF(font).horizontalAdvance(line_.text);
  // Never wrapped: a line wider than the grid is shrunk to fit; a double-height line is stretched
  // from its top edge.
  const double shrink = textWidth > lineWidth_ && textWidth > 0 ? lineWidth_ / textWidth : 1;
  const double drawnWidth = textWidth * shrink;
  double left = 0;
  const Qt::Alignment align = horizontal(line_.align);
  if (align == Qt::AlignHCenter) left = (lineWidth_ - drawnWidth) / 2;
  if (align == Qt::AlignRight) left = lineWidth_ - drawnWidth;
  // Moved before scaling, so that left counts in widget pixels. Text 400 wide on a 300 line
  // shrinks by 0.75 to exactly 300, and left is 0 for every alignment.
  painter.translate(left, 0);
  painter.scale(shrink, line_.size == 1 ? 2 : 1);
  // The box is in unscaled units: the painter's factor of 2 turns 17.5 into the 35 pixels that
  // lineHeight reserved for size 1.
  painter.drawText(QRectF(0, 0, textWidth, box), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, line_.text);
}

}  // namespace zivora::app
