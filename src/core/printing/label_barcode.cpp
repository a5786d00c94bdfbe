/*
 * Encodes a text once into runs of dark modules, then scales those runs to any box and printer
 * resolution. The constructor fixes the symbol; dotsPerModule() finds the largest whole number of
 * dots a module can take, and paint() uses that same number, so a caller can test the fit before
 * painting.
 */
#include "core/printing/label_barcode.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QPainter>
#include <cmath>
#include <stdexcept>

namespace zivora::printing {

namespace {

constexpr double kPointsPerInch = 72;

}  // namespace

LabelBarcode::LabelBarcode(const QString& text) : text_(text) {
  if (text.isEmpty()) throw std::invalid_argument("a barcode needs a text");
  // One pixel per module and no margin: the symbol exactly as the encoder lays it out.
  const ZXing::BitMatrix symbol = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128)
                                      .setMargin(0)
                                      .encode(text.toStdWString(), 1, 1);
  modules_ = symbol.width();
  for (int x = 0; x < modules_;) {
    if (!symbol.get(x, 0)) {
      ++x;
      continue;
    }
    // A run of touching dark modules becomes one bar: modules 1101 give (0, 2) and (3, 1).
    const int first = x;
    while (x < modules_ && symbol.get(x, 0)) ++x;
    bars_.emplace_back(first, x - first);
  }
}

int LabelBarcode::dotsPerModule(double boxWidthPt, double dotsPerInch) const {
  // The small addition keeps a width that is a whole number of dots from losing one to
  // floating-point rounding.
  const int boxDots = int(std::floor(boxWidthPt * dotsPerInch / kPointsPerInch + 1e-9));
  // Integer division rounds down: 144 pt at 203 dpi is 406 dots, and a symbol of 101 modules needs
  // 121 with its quiet zones, so each module gets 3 dots.
  return std::max(boxDots, 0) / (modules_ + 2 * kQuietModules);
}

void LabelBarcode::paint(QPainter& painter, const QRectF& boxPt, double dotsPerInch) const {
  const int moduleDots = dotsPerModule(boxPt.width(), dotsPerInch);
  if (moduleDots < 1) {
    throw std::runtime_error("the barcode of \"" + text_.toStdString() + "\" (" +
                             std::to_string(modules_) + " modules) needs a box at least " +
                             std::to_string((modules_ + 2 * kQuietModules) * kPointsPerInch /
                                            dotsPerInch) +
                             " pt wide at " + std::to_string(int(dotsPerInch)) + " dpi");
  }
  const double dot = kPointsPerInch / dotsPerInch;
  painter.fillRect(boxPt, Qt::white);
  const double boxLeftDots = std::round(boxPt.left() / dot);
  const int boxDots = int(std::floor(boxPt.width() / dot + 1e-9));
  // Halved as integers, so the bars start on a whole dot: 406 dots less 303 of bars leaves 103,
  // and 51 go to the left.
  const double left = boxLeftDots + (boxDots - modules_ * moduleDots) / 2;
  const double barHeight = boxPt.height() * (1 - kTextStripShare);
  for (const auto& [first, width] : bars_) {
    painter.fillRect(QRectF((left + first * moduleDots) * dot, boxPt.top(), width * moduleDots * dot,
                            barHeight),
                     Qt::black);
  }
}

}  // namespace zivora::printing
