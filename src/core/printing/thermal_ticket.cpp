#include "core/printing/thermal_ticket.h"

#include <algorithm>

namespace zivora::printing {

namespace {

// The store command counts its data plus three header bytes in a 16-bit length.
constexpr qsizetype kMaxQrData = 0xFFFF - 3;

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

}  // namespace zivora::printing
