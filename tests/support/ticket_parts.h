// A ticket's ESC/POS bytes read back command by command, and where its pictures print black.
#pragma once

#include <QByteArray>
#include <QRect>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zivora::printing::test {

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

}  // namespace zivora::printing::test
