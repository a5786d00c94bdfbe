// One line of a laid-out receipt: its text and how the thermal printer shows it.
#pragma once

#include <QString>

namespace zivora::printing {

struct ReceiptLine {
  // For a barcode line the barcode data, for a QR line the encoded text.
  QString text;
  // "left", "center" or "right"; the printer treats any other value as left.
  QString align = QStringLiteral("left");
  bool bold = false;
  bool underline = false;
  // Character size: 0 normal, 1 double height, 2 double width and height.
  int size = 0;
  bool isBarcode = false;
  bool isQr = false;

  bool operator==(const ReceiptLine&) const = default;
};

// The characters a line of `size` holds on a grid of `charsPerLine`: double-width ones take two columns each.
inline int charactersOnLine(int size, int charsPerLine) { return size == 2 ? charsPerLine / 2 : charsPerLine; }

}  // namespace zivora::printing
