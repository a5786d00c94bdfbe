// One laid-out receipt line on the designer's paper: text in the preview's monospaced font at the
// printed size, an imitation barcode with its text, a QR code, or the very picture that prints for
// a line the printer's text mode cannot print (Arabic).
#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QWidget>

#include "core/printing/receipt_line.h"

namespace zivora::app {

class ReceiptPaperLine : public QWidget {
  Q_OBJECT

 public:
  // `lineWidth` is the width of one line of the grid (characters per line × character width).
  ReceiptPaperLine(printing::ReceiptLine line, double lineWidth, int charsPerLine, QWidget* parent = nullptr);

  const printing::ReceiptLine& line() const { return line_; }
  // The picture the printer receives for this line; null when the line prints as text.
  const QImage& printedPicture() const { return picture_; }

  // The preview font: Menlo, else Courier New, else Consolas, else the system's monospaced font.
  static QFont previewFont(int pixelSize);
  // The bars that imitate a barcode of `text` on a box `width` × `height`: per character its
  // seven lowest bits, lowest first, then a space; a bar where a bit is set or the position is a
  // multiple of 3.
  static QList<QRectF> imitationBars(const QString& text, double width, double height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintText(QPainter& painter);

  printing::ReceiptLine line_;
  double lineWidth_;
  // A QR line's modules, drawn once.
  QImage qr_;
  QImage picture_;
};

}  // namespace zivora::app
