// The thermal printing service for sale receipts.
#pragma once

#include <QJsonObject>
#include <QList>

namespace zivora::printing {

class ReceiptPrinter {
 public:
  // The built-in 20-field template, used when the shop has stored none and as the designer's
  // starting layout. A fresh list on every call; the maps carry no id.
  static QList<QJsonObject> defaultReceiptFields();
};

}  // namespace zivora::printing
