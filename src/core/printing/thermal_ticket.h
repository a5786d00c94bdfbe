// ESC/POS commands for tickets printed beyond plain text, starting with QR codes.
#pragma once

#include <QByteArray>
#include <QString>

namespace zivora::printing {

class ThermalTicket {
 public:
  // The complete QR command sequence: model 2, module size clamped to 1..16, error correction
  // level M, the text's UTF-8 bytes, print. Data beyond what the two length bytes can count is
  // left out rather than sent as stray printer commands.
  static QByteArray qrCode(const QString& text, int moduleSize);

  // qrCode() written at the end of `out`, for streams that hold more than the QR code.
  static void appendQrCode(QByteArray& out, const QString& text, int moduleSize);
};

}  // namespace zivora::printing
