// Readable failure output and byte notation shared by the printing tests.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <ostream>
#include <stdexcept>
#include <string>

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

// The sample receipt with no shop settings, sale or station.
inline const ReceiptData kSample = ReceiptData::sample({}, {}, {});

}  // namespace zivora::printing::test
