// Encodes a receipt template and the values of one sale as an ESC/POS byte stream.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include "core/printing/receipt_data.h"
#include "core/printing/receipt_template.h"

namespace zivora::printing {

class EscPosBuilder {
 public:
  // Initialise, every laid-out line (text, CODE128 barcode or QR code), then reset the styles,
  // feed three lines and cut. A text line holding letters that folding cannot print (Arabic) goes
  // as the pictures of its rows on the grid (ReceiptLinePicture); every other line keeps its bytes.
  static QByteArray buildReceipt(int charsPerLine, const ReceiptData& data,
                                 const ReceiptTemplate& receiptTemplate);

  // The same from the stored field maps. Throws TemplateTypeError on a mistyped template key.
  static QByteArray buildReceipt(int charsPerLine, const ReceiptData& data,
                                 const QList<QJsonObject>& fields);

  // A ticket of plain text lines in the printer's own font, laid out for `charsPerLine` characters:
  // initialise, each line folded to printable ASCII and ended by a line feed, then feed four lines
  // and cut. No style or code page command is sent. A line holding letters that folding cannot
  // print goes as its pictures on that grid instead, wrapped onto as many rows as its text needs.
  static QByteArray buildPlainText(const QStringList& lines, int charsPerLine);
};

}  // namespace zivora::printing
