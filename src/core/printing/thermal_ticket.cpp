#include "core/printing/thermal_ticket.h"

#include <QImage>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/printing/grid_text.h"
#include "core/printing/printed_font.h"
#include "core/printing/printed_text.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

namespace {

// The store command counts its data plus three header bytes in a 16-bit length.
constexpr qsizetype kMaxQrData = 0xFFFF - 3;
constexpr int kRgbaRowBytes = ThermalTicket::kWidthDots * 4;

// Centred lines that break between words, as receipt text wraps; a word wider than the paper is cut where the paper
// ends rather than running off its edge. Read left to right whatever the screen's language, which an option otherwise
// takes from the application.
QTextOption centredWrapping() {
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(Qt::LeftToRight);
  return option;
}

bool printsBlack(const uchar* pixel) {
  return pixel[3] >= 128 && (299 * pixel[0] + 587 * pixel[1] + 114 * pixel[2]) / 1000 < 128;
}

// GS v 0 of `height` rows of `width` RGBA pixels, the row `y` starting at `pixels + y × stride`.
QByteArray rasterOf(const uchar* pixels, qsizetype stride, int width, int height) {
  // Two bytes count the rows: a taller image would send its dots as commands.
  if (height > 0xFFFF) throw std::invalid_argument("raster image taller than 65535 rows");
  const int rowBytes = (width + 7) / 8;
  QByteArray out;
  out.reserve(8 + qsizetype(height) * rowBytes);
  const char header[] = {'\x1D', '\x76', '\x30', '\x00', char(rowBytes & 0xFF), char((rowBytes >> 8) & 0xFF),
                         char(height & 0xFF), char((height >> 8) & 0xFF)};
  out.append(header, sizeof header);
  const qsizetype dataStart = out.size();
  out.resize(dataStart + qsizetype(height) * rowBytes, '\0');
  char* dots = out.data() + dataStart;
  for (int y = 0; y < height; ++y) {
    const uchar* row = pixels + qsizetype(y) * stride;
    char* rowDots = dots + qsizetype(y) * rowBytes;
    for (int x = 0; x < width; ++x) {
      if (printsBlack(row + x * 4)) rowDots[x / 8] = char(rowDots[x / 8] | (0x80 >> (x % 8)));
    }
  }
  return out;
}

}  // namespace

QByteArray ThermalTicket::qrCode(const QString& text, int moduleSize) {
  QByteArray out;
  appendQrCode(out, text, moduleSize);
  return out;
}

void ThermalTicket::appendQrCode(QByteArray& out, const QString& text, int moduleSize) {
  QByteArray data = text.toUtf8();
  data.truncate(kMaxQrData);
  const qsizetype stored = data.size() + 3;
  const char module = static_cast<char>(std::clamp(moduleSize, 1, 16));

  out.reserve(out.size() + data.size() + 36);
  out.append("\x1D\x28\x6B\x04\x00\x31\x41\x32\x00", 9);  // model 2
  out.append("\x1D\x28\x6B\x03\x00\x31\x43", 7).append(module);
  out.append("\x1D\x28\x6B\x03\x00\x31\x45\x31", 8);  // error correction M
  out.append("\x1D\x28\x6B", 3)
      .append(static_cast<char>(stored & 0xFF))
      .append(static_cast<char>((stored >> 8) & 0xFF))
      .append("\x31\x50\x30", 3)
      .append(data);
  out.append("\x1D\x28\x6B\x03\x00\x31\x51\x30", 8);  // print
}

QByteArray ThermalTicket::textRaster(const QString& text, double fontSize, bool bold) {
  const QFont font = PrintedFont::sans(int(std::lround(fontSize)), bold);
  const QTextOption wrapping = centredWrapping();
  const auto heightOf = [&](const QString& drawn) {
    return PrintedText(drawn, font, wrapping, kWidthDots).size().height();
  };
  const double room = kMaxImageRows - 4;
  // The characters laid out are bounded first, so that a huge text costs no more than a long one.
  QString drawn = text.first(wholeCharactersWithin(text, kMaxImageCharacters));
  std::optional<PrintedText> laidOut;
  laidOut.emplace(drawn, font, wrapping, kWidthDots);
  if (drawn.size() < text.size() || laidOut->size().height() > room) {
    // The longest start of the text that fits with its "…".
    qsizetype fits = 0;
    qsizetype tooLong = drawn.size() + 1;
    while (tooLong - fits > 1) {
      const qsizetype middle = (fits + tooLong) / 2;
      if (heightOf(drawn.left(middle) + u'…') <= room) {
        fits = middle;
      } else {
        tooLong = middle;
      }
    }
    drawn = drawn.first(wholeCharactersWithin(drawn, fits)) + u'…';
    laidOut.emplace(drawn, font, wrapping, kWidthDots);
  }
  const int height = int(std::ceil(laidOut->size().height())) + 4;

  QImage image(kWidthDots, height, QImage::Format_RGBA8888);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    laidOut->draw(painter, QPointF(0, 2));
  }
  return raster(image);
}

QByteArray ThermalTicket::raster(const QByteArray& rgba, int height) {
  if (height < 0 || rgba.size() < qsizetype(height) * kRgbaRowBytes) {
    throw std::invalid_argument("raster image smaller than its height says");
  }
  return rasterOf(reinterpret_cast<const uchar*>(rgba.constData()), kRgbaRowBytes, kWidthDots, height);
}

QByteArray ThermalTicket::raster(const QImage& picture) {
  const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
  return rasterOf(rgba.constBits(), rgba.bytesPerLine(), rgba.width(), rgba.height());
}

QByteArray ThermalTicket::build(const QStringList& texts, const QString& qrText) {
  QByteArray out("\x1B\x40", 2);  // initialise
  for (const QString& text : texts) {
    if (text.trimmed().isEmpty()) {
      out.append('\n');
    } else if (text == texts.first()) {
      out.append(textRaster(text, 34, true));
    } else {
      out.append(textRaster(text, 26));
    }
  }
  out.append("\x1B\x61\x01", 3);  // centre
  appendQrCode(out, qrText, 8);
  out.append('\n');
  out.append(textRaster(u"zivora.app"_s, 22));
  out.append("\x1B\x64\x04\x1D\x56\x00", 6);  // feed four lines, cut
  return out;
}

}  // namespace zivora::printing
