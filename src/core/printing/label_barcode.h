// The Code 128 symbol of a product label, from zxing-cpp's encoder, drawn as bars of whole
// printer dots so that a label printer renders every module at the same width.
#pragma once

#include <QPair>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace zivora::printing {

class LabelBarcode {
 public:
  // Modules of white kept on each side of the bars, inside the barcode's box.
  static constexpr int kQuietModules = 10;
  // Part of the box's height under the bars kept white, where a human-readable line would go.
  static constexpr double kTextStripShare = 0.2;

  // Throws std::invalid_argument when the text cannot be written in Code 128.
  explicit LabelBarcode(const QString& text);

  const QString& text() const { return text_; }
  // The symbol's width in modules, quiet zones not counted.
  int modules() const { return modules_; }
  // Each dark bar as its first module and its width in modules, left to right.
  const std::vector<QPair<int, int>>& bars() const { return bars_; }

  // Printer dots per module when the symbol and its quiet zones fill at most `boxWidthPt` points
  // at `dotsPerInch`; 0 when even one dot per module does not fit.
  int dotsPerModule(double boxWidthPt, double dotsPerInch) const;

  // A white box and, centred in it, the bars at dotsPerModule() dots each, on the printer's dot
  // grid, over the top of the box. Throws std::runtime_error when a module would be narrower
  // than a dot.
  void paint(QPainter& painter, const QRectF& boxPt, double dotsPerInch) const;

 private:
  QString text_;
  int modules_ = 0;
  std::vector<QPair<int, int>> bars_;
};

}  // namespace zivora::printing
