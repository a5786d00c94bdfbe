// ESC/POS tickets printed beyond plain text: QR codes, and text drawn as raster images so that any
// letter and size prints whatever the printer's character set.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace zivora::printing {

class ThermalTicket {
 public:
  // Raster images are this many dots wide: the printable width of 80 mm paper.
  static constexpr int kWidthDots = 576;
  static constexpr int kRowBytes = kWidthDots / 8;
  // The most one text image draws: 2 048 rows, about 26 cm of paper, far below the 65 535 the
  // raster command can count; and the characters of a text laid out to fill them.
  static constexpr int kMaxImageRows = 2048;
  static constexpr qsizetype kMaxImageCharacters = 4000;

  // The complete QR command sequence: model 2, module size clamped to 1..16, error correction
  // level M, the text's UTF-8 bytes, print. Data beyond what the two length bytes can count is
  // left out rather than sent as stray printer commands.
  static QByteArray qrCode(const QString& text, int moduleSize);

  // qrCode() written at the end of `out`, for streams that hold more than the QR code.
  static void appendQrCode(QByteArray& out, const QString& text, int moduleSize);

  // One raster image of the text in black on white, in the printed font at `fontSize` dots, bold
  // or regular, each line centred on the width and wrapped inside it between words (a word wider
  // than the paper is cut at its edge onto the next line); 2 dots above and below.
  // A text that would be taller than kMaxImageRows is cut and ends with "…".
  // Draws with QPainter on an image, so it may run on any thread of a GUI application.
  static QByteArray textRaster(const QString& text, double fontSize, bool bold = false);

  // GS v 0 of an image kWidthDots wide given as RGBA bytes, top row first: a dot prints when its
  // alpha is at least 128 and its luminance (299 R + 587 G + 114 B) / 1000 is below 128. Throws
  // std::invalid_argument when `rgba` holds fewer than `height` rows or `height` is above 65 535.
  static QByteArray raster(const QByteArray& rgba, int height);

  // GS v 0 of any picture, by the same rule, each row padded with white to whole bytes; a picture of
  // kWidthDots gives the same bytes as raster() of its RGBA bytes. Throws std::invalid_argument when
  // it is taller than 65 535 rows.
  static QByteArray raster(const QImage& picture);

  // The review ticket: each text as an image (the first one large and bold, a blank one as an
  // empty line), the QR code of `qrText` centred, the platform's host name, a feed and a cut.
  static QByteArray build(const QStringList& texts, const QString& qrText);
};

}  // namespace zivora::printing
