#include "core/printing/esc_pos_builder.h"

#include <algorithm>

#include "core/printing/ascii_fold.h"
#include "core/printing/receipt_layout.h"
#include "core/printing/thermal_ticket.h"

namespace zivora::printing {

namespace {

// GS k's one length byte counts the data plus the two code-set bytes.
constexpr qsizetype kMaxBarcodeData = 0xFF - 2;

char alignment(const QString& align) {
  if (align == u"center") return 1;
  if (align == u"right") return 2;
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

void appendBarcode(QByteArray& out, const QString& text) {
  QByteArray data = AsciiFold::encode(text);
  data.truncate(kMaxBarcodeData);
  out.append("\x1D\x68\x3C", 3);  // bar height 60 dots
  out.append("\x1D\x48\x02", 3);  // human-readable text below the bars
  out.append("\x1D\x6B\x49", 3).append(static_cast<char>(data.size() + 2));
  out.append("{B", 2);  // CODE128 code set B
  out.append(data).append('\n');
}

void appendText(QByteArray& out, const ReceiptLine& line) {
  const char style[] = {
      '\x1B', '\x45', line.bold ? '\x01' : '\x00',       // ESC E: bold
      '\x1B', '\x2D', line.underline ? '\x01' : '\x00',  // ESC -: underline
      '\x1D', '\x21', sizeArgument(line.size),           // GS !: character size
  };
  out.append(style, sizeof style);
  AsciiFold::appendPrintable(out, line.text);
  out.append('\n');
}

}  // namespace

QByteArray EscPosBuilder::buildReceipt(int charsPerLine, const ReceiptData& data,
                                       const QList<QJsonObject>& fields) {
  const QList<ReceiptLine> lines = layoutReceipt(fields, data, charsPerLine);
  const int qrModuleSize = charsPerLine >= 48 ? 7 : 5;

  QByteArray out;
  out.reserve(lines.size() * (std::max(charsPerLine, 0) + 12) + 32);
  out.append("\x1B\x40", 2);  // initialise
  for (const ReceiptLine& line : lines) {
    out.append("\x1B\x61", 2).append(alignment(line.align));
    if (line.isQr) {
      out.append(ThermalTicket::qrCode(line.text, qrModuleSize)).append('\n');
    } else if (line.isBarcode) {
      appendBarcode(out, line.text);
    } else {
      appendText(out, line);
    }
  }
  // Leave the printer in its normal style for whatever prints next.
  out.append("\x1D\x21\x00", 3);
  out.append("\x1B\x45\x00", 3);
  out.append("\x1B\x2D\x00", 3);
  out.append("\x1B\x64\x03", 3);  // feed three lines
  out.append("\x1D\x56\x00", 3);  // full cut
  return out;
}

}  // namespace zivora::printing
