// Readable failure output and byte notation shared by the printing tests.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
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
// The sample receipt with no shop settings, sale or station.
inline const ReceiptData kSample = ReceiptData::sample({}, {}, {});

}  // namespace zivora::printing::test
