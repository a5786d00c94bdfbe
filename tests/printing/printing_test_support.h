// Readable failure output and byte notation shared by the printing tests.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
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
#include "support/ticket_parts.h"

namespace zivora::printing {

inline void PrintTo(const ReceiptLine& line, std::ostream* os) {
  *os << "{\"" << line.text.toStdString() << "\", " << line.align.toStdString()
      << (line.bold ? ", bold" : "") << (line.underline ? ", underline" : "") << ", size "
      << line.size << (line.isBarcode ? ", barcode" : "") << (line.isQr ? ", qr" : "") << '}';
}

}  // namespace zivora::printing

namespace zivora::printing::test {

// While it lives, the program's font takes the characters it has no glyph for from a font whose only glyphs are the
// invisible marks that set a text's direction, each a box far taller and wider than text: as a machine does that has
// such a font installed. The font is the tests' own, so that what they check does not hang on the fonts installed.
class DirectionMarksFont {
 public:
  DirectionMarksFont()
      : before_(QGuiApplication::font()),
        id_(QFontDatabase::addApplicationFont(QStringLiteral(ZIVORA_TEST_FONTS "/direction_marks.ttf"))) {
    if (id_ < 0) throw std::runtime_error("the direction marks font does not load");
    QFont font = before_;
    font.setFamilies({QFontInfo(before_).family(), QFontDatabase::applicationFontFamilies(id_).value(0)});
    QGuiApplication::setFont(font);
  }
  ~DirectionMarksFont() {
    QGuiApplication::setFont(before_);
    QFontDatabase::removeApplicationFont(id_);
  }
  DirectionMarksFont(const DirectionMarksFont&) = delete;
  DirectionMarksFont& operator=(const DirectionMarksFont&) = delete;

  // Every mark it has a glyph for.
  static QString marks() {
    QString all;
    for (const char16_t mark : {0x061C, 0x200E, 0x200F}) all.append(QChar(mark));
    for (char16_t mark = 0x202A; mark <= 0x202E; ++mark) all.append(QChar(mark));
    for (char16_t mark = 0x2066; mark <= 0x2069; ++mark) all.append(QChar(mark));
    return all;
  }

 private:
  QFont before_;
  int id_;
};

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

// The sample receipt with no shop settings, sale or station.
inline const ReceiptData kSample = ReceiptData::sample({}, {}, {});

}  // namespace zivora::printing::test
