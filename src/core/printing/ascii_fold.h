// Folds French receipt text to the 7-bit ASCII that thermal printers print.
#pragma once

#include <QByteArray>
#include <QStringView>

namespace zivora::printing {

class AsciiFold {
 public:
  // Accented letters and typographic signs become plain ASCII ("è" → "e", "œ" → "oe",
  // "€" → "EUR", "n°" → "no", the narrow space between groups of an amount → " "); other characters above U+007F become "?" per UTF-16 unit, so an emoji gives
  // "??". Characters below U+0080 pass unchanged, control characters included.
  static QByteArray encode(QStringView text);

  // The same folding appended to `out`, with control characters (0x00–0x1F, 0x7F) printed as
  // "?": text taken from products, customers or templates must never reach the printer as a
  // command (cut, drawer kick, code page change).
  static void appendPrintable(QByteArray& out, QStringView text);

 private:
  static void append(QByteArray& out, QStringView text, bool maskControls);
};

}  // namespace zivora::printing
