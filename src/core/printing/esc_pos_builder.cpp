#include "core/printing/esc_pos_builder.h"

#include <algorithm>

#include "core/printing/ascii_fold.h"
#include "core/printing/receipt_layout.h"
#include "core/printing/receipt_line_picture.h"
#include "core/printing/thermal_ticket.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

namespace {

// GS k's one length byte counts the data plus the two code-set bytes.
constexpr qsizetype kMaxBarcodeData = 0xFF - 2;
// The most bytes a line sends besides its text: the QR sequence's commands, its alignment and LF.
constexpr qsizetype kMaxLineCommands = 48;
// Folding and UTF-8 both write at most three bytes per UTF-16 unit.
constexpr qsizetype kMaxBytesPerUnit = 3;

char alignment(const QString& align) {
  if (align == "center"_L1) return 1;
  if (align == "right"_L1) return 2;
  return 0;
}

// Argument of GS ! for a line size: normal, double height, double width and height.
char sizeArgument(int size) {
  switch (size) {
    case 1: return 0x01;
    case 2: return 0x11;
    default: return 0x00;
  }
}

// Enough for the whole stream, so that it is written without growing.
qsizetype capacityFor(const QList<ReceiptLine>& lines) {
  qsizetype capacity = 32;
  for (const ReceiptLine& line : lines) {
    capacity += kMaxLineCommands + kMaxBytesPerUnit * line.text.size();
  }
  return capacity;
}

// CODE128 data: printable ASCII only (a control byte would reach the printer as a command), and
// "{", which starts a code-set switch inside the data, doubled as the printer reads a literal one.
// Never more than the length byte counts, and never half of a doubled "{".
QByteArray barcodeData(const QString& text) {
  QByteArray printable;
  AsciiFold::appendPrintable(printable, text);
  QByteArray data;
  data.reserve(std::min(printable.size() * 2, kMaxBarcodeData));
  for (const char byte : printable) {
    const qsizetype needed = byte == '{' ? 2 : 1;
    if (data.size() + needed > kMaxBarcodeData) break;
    data.append(needed, byte);
  }
  return data;
}

void appendBarcode(QByteArray& out, const QString& text) {
  const QByteArray data = barcodeData(text);
  const char commands[] = {
      '\x1D', '\x68', '\x3C',                                      // bar height 60 dots
      '\x1D', '\x48', '\x02',                                      // human-readable text below
      '\x1D', '\x6B', '\x49', static_cast<char>(data.size() + 2),  // CODE128 and data length
      '{',    'B',                                                 // code set B
  };
  out.append(commands, sizeof commands).append(data).append('\n');
}

void appendText(QByteArray& out, const ReceiptLine& line) {
  const char style[] = {
      '\x1B', '\x61', alignment(line.align),             // ESC a: alignment
      '\x1B', '\x45', line.bold ? '\x01' : '\x00',       // ESC E: bold
      '\x1B', '\x2D', line.underline ? '\x01' : '\x00',  // ESC -: underline
      '\x1D', '\x21', sizeArgument(line.size),           // GS !: character size
  };
  out.append(style, sizeof style);
  AsciiFold::appendPrintable(out, line.text);
  out.append('\n');
}

void appendAlignment(QByteArray& out, const ReceiptLine& line) {
  const char command[] = {'\x1B', '\x61', alignment(line.align)};
  out.append(command, sizeof command);
}

// A line the text mode would print with "?" goes as the pictures of its rows, which hold their own
// alignment and style: flush left, so that their grid stands where the text's would.
void appendPicture(QByteArray& out, const ReceiptLine& line, int charsPerLine) {
  out.append("\x1B\x61\x00", 3);
  out.append(ReceiptLinePicture::raster(line, charsPerLine));
}

}  // namespace

QByteArray EscPosBuilder::buildReceipt(int charsPerLine, const ReceiptData& data,
                                       const ReceiptTemplate& receiptTemplate) {
  const QList<ReceiptLine> lines = layoutReceipt(receiptTemplate, data, charsPerLine);
  const int qrModuleSize = charsPerLine >= 48 ? 7 : 5;

  QByteArray out;
  out.reserve(capacityFor(lines));
  out.append("\x1B\x40", 2);  // initialise
  for (const ReceiptLine& line : lines) {
    if (line.isQr) {
      appendAlignment(out, line);
      ThermalTicket::appendQrCode(out, line.text, qrModuleSize);
      out.append('\n');
    } else if (line.isBarcode) {
      appendAlignment(out, line);
      appendBarcode(out, line.text);
    } else if (ReceiptLinePicture::needed(line)) {
      appendPicture(out, line, charsPerLine);
    } else {
      appendText(out, line);
    }
  }
  // Leave the printer in its normal style for whatever prints next, feed three lines and cut.
  out.append("\x1D\x21\x00\x1B\x45\x00\x1B\x2D\x00\x1B\x64\x03\x1D\x56\x00", 15);
  return out;
}

QByteArray EscPosBuilder::buildPlainText(const QStringList& lines, int charsPerLine) {
  QByteArray out;
  out.append("\x1B\x40", 2);  // initialise
  for (const QString& text : lines) {
    const ReceiptLine line{.text = text};
    if (ReceiptLinePicture::needed(line)) {
      appendPicture(out, line, charsPerLine);
      continue;
    }
    AsciiFold::appendPrintable(out, text);
    out.append('\n');
  }
  out.append("\x1B\x64\x04\x1D\x56\x00", 6);  // feed four lines, full cut
  return out;
}

QByteArray EscPosBuilder::buildReceipt(int charsPerLine, const ReceiptData& data,
                                       const QList<QJsonObject>& fields) {
  return buildReceipt(charsPerLine, data, ReceiptTemplate(fields));
}

}  // namespace zivora::printing
