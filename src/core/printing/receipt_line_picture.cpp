#include "core/printing/receipt_line_picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "core/printing/ascii_fold.h"
#include "core/printing/grid_text.h"
#include "core/printing/printed_font.h"
#include "core/printing/printed_text.h"
#include "core/printing/thermal_ticket.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

namespace {

// Letters stand this many dots high, as in the printer's 12 × 24 font.
constexpr int kGlyphDots = 24;

// Where a piece narrower than its room stands in it: as the printer aligns the line.
double offsetIn(double room, double used, const QString& align) {
  if (align == "center"_L1) return (room - used) / 2;
  if (align == "right"_L1) return room - used;
  return 0;
}

// Underlined when the line is.
QFont styled(QFont font, const ReceiptLine& line) {
  font.setUnderline(line.underline);
  return font;
}

// The grid's font, its characters filling cells `cell` dots wide.
QFont gridFont(double cell, const ReceiptLine& line) {
  const double advance = QFontMetricsF(PrintedFont::mono(kGlyphDots)).horizontalAdvance(u'0');
  const int size = advance > 0 ? int(kGlyphDots * cell / advance) : kGlyphDots;
  return styled(PrintedFont::mono(size, line.bold), line);
}

// The proportional printed font, at a size whose lines fit the printed line's height.
QFont shapedFont(const ReceiptLine& line) {
  const double height = QFontMetricsF(PrintedFont::sans(kGlyphDots)).height();
  const int size = height > ReceiptLinePicture::kLineDots ? int(kGlyphDots * ReceiptLinePicture::kLineDots / height)
                                                          : kGlyphDots;
  return styled(PrintedFont::sans(size, line.bold), line);
}

// Each whole character across the cells its UTF-16 units take: an emoji over two, never drawn half by half.
void drawOnGrid(QPainter& painter, const QRectF& box, double cell, QStringView text, const ReceiptLine& line) {
  painter.setFont(gridFont(cell, line));
  CharacterBreaks breaks(text);
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = breaks.firstPieceLength(text.sliced(i), 1);
    painter.drawText(QRectF(box.left() + double(i) * cell, 0, double(length) * cell, ReceiptLinePicture::kLineDots),
                     Qt::AlignCenter, text.sliced(i, length).toString());
    i += length;
  }
}

// Shaped and ordered as the phrase reads, then narrowed to its cells when it is wider than they are.
void drawShaped(QPainter& painter, const QRectF& box, QStringView text, bool rightToLeft, const ReceiptLine& line) {
  const PrintedText phrase(text.toString(), shapedFont(line), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  const double width = phrase.size().width();
  painter.save();
  if (width > box.width() && width > 0) {
    painter.translate(box.left(), 0);
    painter.scale(box.width() / width, 1);
  } else {
    painter.translate(box.left() + offsetIn(box.width(), width, line.align), 0);
  }
  // Upright in the middle of the line's height, as a single line of text is drawn there.
  phrase.draw(painter, QPointF(0, (ReceiptLinePicture::kLineDots - phrase.size().height()) / 2));
  painter.restore();
}

// One printed row, no longer than the grid holds.
QImage drawRow(const ReceiptLine& line, int charsPerLine) {
  constexpr int kCellDots = ReceiptLinePicture::kCellDots;
  constexpr int kLineDots = ReceiptLinePicture::kLineDots;
  const int wide = line.size == 2 ? 2 : 1;
  const int tall = line.size == 1 || line.size == 2 ? 2 : 1;
  QImage picture(std::max(1, charsPerLine) * kCellDots, kLineDots * tall, QImage::Format_RGBA8888);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  // In the grid of the line's own characters: a double-size one takes two cells of the paper.
  painter.scale(wide, tall);
  const double room = double(picture.width()) / wide;
  const qsizetype length = line.text.size();
  // Only a grid narrower than one double-width character has cells narrower than the printer's.
  const double cell = length > 0 ? std::min(double(kCellDots), room / double(length)) : double(kCellDots);
  const double left = offsetIn(room, cell * double(length), line.align);
  for (const ReceiptLinePicture::Phrase& phrase : ReceiptLinePicture::phrases(line.text)) {
    const QRectF box(left + double(phrase.start) * cell, 0, double(phrase.length) * cell, kLineDots);
    const QStringView text = QStringView(line.text).sliced(phrase.start, phrase.length);
    if (phrase.shaped) {
      drawShaped(painter, box, text, phrase.rightToLeft, line);
    } else {
      drawOnGrid(painter, box, cell, text, line);
    }
  }
  return picture;
}

}  // namespace

bool ReceiptLinePicture::needed(const ReceiptLine& line) {
  return !line.isBarcode && !line.isQr && !AsciiFold::foldsEveryLetter(line.text);
}

std::vector<ReceiptLinePicture::Phrase> ReceiptLinePicture::phrases(QStringView text) {
  std::vector<Phrase> found;
  const qsizetype size = text.size();
  for (qsizetype start = 0; start < size;) {
    if (text[start] == u' ') {
      ++start;
      continue;
    }
    // A single space joins two words; two in a row, or a space at the end, close the phrase.
    qsizetype end = start;
    while (end < size && !(text[end] == u' ' && (end + 1 == size || text[end + 1] == u' '))) ++end;
    const QStringView words = text.sliced(start, end - start);
    found.push_back({start, words.size(), !AsciiFold::foldsEveryLetter(words), words.isRightToLeft()});
    start = end;
  }
  return found;
}

std::vector<ReceiptLine> ReceiptLinePicture::rows(const ReceiptLine& line, int charsPerLine) {
  std::vector<ReceiptLine> printed;
  forEachWrappedLine(line.text, charactersOnLine(line.size, charsPerLine), [&](QString text) {
    printed.push_back(line);
    printed.back().text = std::move(text);
  });
  return printed;
}

QImage ReceiptLinePicture::draw(const ReceiptLine& line, int charsPerLine) {
  const std::vector<ReceiptLine> printed = rows(line, charsPerLine);
  if (printed.size() == 1) return drawRow(printed.front(), charsPerLine);
  std::vector<QImage> pictures;
  int height = 0;
  for (const ReceiptLine& row : printed) {
    pictures.push_back(drawRow(row, charsPerLine));
    height += pictures.back().height();
  }
  QImage picture(pictures.front().width(), height, QImage::Format_RGBA8888);
  QPainter painter(&picture);
  int top = 0;
  for (const QImage& row : pictures) {
    painter.drawImage(0, top, row);
    top += row.height();
  }
  return picture;
}

QByteArray ReceiptLinePicture::raster(const ReceiptLine& line, int charsPerLine) {
  QByteArray out;
  for (const ReceiptLine& row : rows(line, charsPerLine)) out.append(ThermalTicket::raster(drawRow(row, charsPerLine)));
  return out;
}

}  // namespace zivora::printing
