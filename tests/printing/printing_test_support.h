// Readable failure output and byte notation shared by the printing tests.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QString>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/printing/receipt_data.h"
#include "core/printing/receipt_line.h"
#include "support/printers.h"

namespace zivora::printing {

inline void PrintTo(const ReceiptLine& line, std::ostream* os) {
  *os << "{\"" << line.text.toStdString() << "\", " << line.align.toStdString()
      << (line.bold ? ", bold" : "") << (line.underline ? ", underline" : "") << ", size "
      << line.size << (line.isBarcode ? ", barcode" : "") << (line.isQr ? ", qr" : "") << '}';
}

}  // namespace zivora::printing

namespace zivora::printing::test {

// Bytes as upper-case hex pairs separated by spaces ("1B 40"), the notation printer manuals use.
inline std::string hex(const QByteArray& bytes) {
  return bytes.toHex(' ').toUpper().toStdString();
}

// A field map written as JSON text, the way templates are stored.
inline QJsonObject fieldMap(const char* json) {
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json));
  if (!document.isObject()) throw std::logic_error(std::string("not a JSON object: ") + json);
  return document.object();
}

// One command of a ticket's byte stream: its name ("init", "align 1", "image", "lf", "qr",
// "feed 4", "cut") and, for an image, its whole raster command.
struct TicketPart {
  std::string command;
  QByteArray image;

  bool operator==(const TicketPart&) const = default;
};

inline void PrintTo(const TicketPart& part, std::ostream* os) {
  *os << part.command;
  if (!part.image.isEmpty()) *os << " (" << part.image.size() << " bytes)";
}

// Splits a ticket into its commands; throws on a byte that starts none of them.
inline std::vector<TicketPart> ticketParts(const QByteArray& bytes) {
  std::vector<TicketPart> parts;
  const auto at = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes[i]) : 0x100; };
  for (qsizetype i = 0; i < bytes.size();) {
    if (at(i) == 0x0A) {
      parts.push_back({"lf", {}});
      i += 1;
    } else if (at(i) == 0x1B && at(i + 1) == 0x40) {
      parts.push_back({"init", {}});
      i += 2;
    } else if (at(i) == 0x1B && at(i + 1) == 0x61) {
      parts.push_back({"align " + std::to_string(at(i + 2)), {}});
      i += 3;
    } else if (at(i) == 0x1B && at(i + 1) == 0x64) {
      parts.push_back({"feed " + std::to_string(at(i + 2)), {}});
      i += 3;
    } else if (at(i) == 0x1D && at(i + 1) == 0x56 && at(i + 2) == 0x00) {
      parts.push_back({"cut", {}});
      i += 3;
    } else if (at(i) == 0x1D && at(i + 1) == 0x76 && at(i + 2) == 0x30) {
      const qsizetype size = 8 + qsizetype(at(i + 4) + at(i + 5) * 256) * (at(i + 6) + at(i + 7) * 256);
      parts.push_back({"image", bytes.mid(i, size)});
      i += size;
    } else if (at(i) == 0x1D && at(i + 1) == 0x28 && at(i + 2) == 0x6B) {
      // The five GS ( k commands of one QR code count as one part.
      if (parts.empty() || parts.back().command != "qr") parts.push_back({"qr", {}});
      i += 5 + at(i + 3) + at(i + 4) * 256;
    } else {
      throw std::logic_error("no ticket command at byte " + std::to_string(i));
    }
  }
  return parts;
}

inline TicketPart image(const QByteArray& raster) { return {"image", raster}; }

// A receipt's byte stream cut into its units: the initialise command, each line from its alignment
// command to its line feed or picture, and the trailer. Throws on a byte that starts no command.
inline std::vector<QByteArray> receiptUnits(const QByteArray& bytes) {
  std::vector<QByteArray> units;
  const auto at = [&](qsizetype i) { return i < bytes.size() ? int(uchar(bytes[i])) : 0x100; };
  const auto is = [&](qsizetype i, int first, int second) { return at(i) == first && at(i + 1) == second; };
  // Whether the last unit ended with a line feed or a picture: a style command then opens the trailer.
  bool lineEnded = true;
  for (qsizetype i = 0; i < bytes.size();) {
    qsizetype size = 3;
    bool starts = false;
    bool ends = false;
    if (is(i, 0x1B, 0x40)) {
      size = 2;
      starts = ends = true;
    } else if (is(i, 0x1B, 0x61)) {
      starts = true;
    } else if (is(i, 0x1B, 0x45) || is(i, 0x1B, 0x2D) || is(i, 0x1D, 0x21) || is(i, 0x1B, 0x64) ||
               is(i, 0x1D, 0x56) || is(i, 0x1D, 0x68) || is(i, 0x1D, 0x48)) {
      starts = lineEnded;
    } else if (is(i, 0x1D, 0x6B)) {
      size = 4 + at(i + 3);
    } else if (is(i, 0x1D, 0x28)) {
      size = 5 + at(i + 3) + at(i + 4) * 256;
    } else if (is(i, 0x1D, 0x76)) {
      size = 8 + qsizetype(at(i + 4) + at(i + 5) * 256) * (at(i + 6) + at(i + 7) * 256);
      ends = true;
    } else {
      // Text up to its line feed.
      const qsizetype feed = bytes.indexOf('\n', i);
      if (feed < 0) throw std::logic_error("text without line feed at byte " + std::to_string(i));
      size = feed + 1 - i;
      ends = true;
    }
    if (starts || units.empty()) units.emplace_back();
    units.back().append(bytes.mid(i, size));
    lineEnded = ends;
    i += size;
  }
  return units;
}

// Where a raster command prints black: the smallest rectangle of its set dots, empty when none is.
inline QRect rasterInk(const QByteArray& raster) {
  if (!raster.startsWith("\x1D\x76\x30\x00") || raster.size() < 8) return {};
  const int rowBytes = uchar(raster[4]) + uchar(raster[5]) * 256;
  const int rows = uchar(raster[6]) + uchar(raster[7]) * 256;
  QRect ink;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < rowBytes * 8; ++x) {
      if (uchar(raster[8 + y * rowBytes + x / 8]) & (0x80 >> (x % 8))) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}
// The sample receipt with no shop settings, sale or station.
inline const ReceiptData kSample = ReceiptData::sample({}, {}, {});

}  // namespace zivora::printing::test
