// A receipt line whose letters the printer's text mode cannot print (Arabic, an emoji), drawn as a picture of the line
// on the receipt's character grid, so that it reaches the paper readable and where its text would have stood.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringView>
#include <vector>

#include "core/printing/receipt_line.h"

namespace zivora::printing {

class ReceiptLinePicture {
 public:
  // One character of the printer's own font is this many dots wide; a line of normal height, with the printer's line
  // spacing, this many dots high.
  static constexpr int kCellDots = 12;
  static constexpr int kLineDots = 30;

  // A run of the line's text that is drawn as one piece: words joined by single spaces, between runs of two spaces or
  // more (the gaps between a table's cells). `start` and `length` count UTF-16 units, as the layout's grid does.
  struct Phrase {
    qsizetype start = 0;
    qsizetype length = 0;
    // It holds a letter that folding cannot print: drawn whole in a proportional font, in the direction of its first
    // strong letter (right to left for Arabic); otherwise drawn character by character on the grid.
    bool shaped = false;
    bool rightToLeft = false;

    bool operator==(const Phrase&) const = default;
  };

  // Whether the text line must go to the printer as a picture: one of its letters would print as "?".
  static bool needed(const ReceiptLine& line);

  static std::vector<Phrase> phrases(QStringView text);

  // The printed lines of a line: its text cut by wrap() at the characters its size leaves on the grid (half of them
  // at double width), each with the line's style, so that a text longer than the grid goes on as many lines as a
  // receipt field of that text would, never narrowed onto one. A line that fits is its only printed line.
  static std::vector<ReceiptLine> rows(const ReceiptLine& line, int charsPerLine);

  // The line in black on white, `charsPerLine` × kCellDots wide and kLineDots high (twice for double height) per row,
  // the rows one under the other; in each row every phrase stands on the cells its characters take, the whole placed
  // as the printer aligns text; bold and underline as asked, a double-width line on cells twice as wide.
  static QImage draw(const ReceiptLine& line, int charsPerLine);

  // Each row's picture as its own raster command, one after the other, each printed as one receipt line.
  static QByteArray raster(const ReceiptLine& line, int charsPerLine);
};

}  // namespace zivora::printing
