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

  // Whether folding prints every letter of `text` as itself or a plain replacement: false as soon as a letter, a
  // digit or an accent that the table does not list (Arabic, Greek …) would come out as "?". Signs such as "·"
  // or an emoji do not count.
  static bool foldsEveryLetter(QStringView text);

 private:
  static void append(QByteArray& out, QStringView text, bool maskControls);
};

}  // namespace zivora::printing
