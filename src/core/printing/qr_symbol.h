// The modules of a QR code, as a picture of one pixel per module, for screens that draw one.
#pragma once

#include <QImage>
#include <QString>

namespace zivora::printing {

class QrSymbol {
 public:
  // Black modules on white with the encoder's own quiet zone; a null image for a text the
  // encoder refuses.
  static QImage modules(const QString& text);
};

}  // namespace zivora::printing
