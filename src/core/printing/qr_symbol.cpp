/*
 * Encodes a text with ZXing and copies the resulting bit matrix into a one-bit image, one pixel
 * for each module.
 */
#include "core/printing/qr_symbol.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <exception>

namespace zivora::printing {

QImage QrSymbol::modules(const QString& text) {
  try {
    const ZXing::BitMatrix symbol =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).encode(text.toStdWString(), 0, 0);
    QImage image(symbol.width(), symbol.height(), QImage::Format_Mono);
    // Pixels of a mono image are indexes into its colour table: the fill with 1 gives white, so
    // only dark modules are written.
    image.fill(1);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    for (int y = 0; y < symbol.height(); ++y) {
      for (int x = 0; x < symbol.width(); ++x) {
        if (symbol.get(x, y)) image.setPixel(x, y, 0);
      }
    }
    return image;
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace zivora::printing
