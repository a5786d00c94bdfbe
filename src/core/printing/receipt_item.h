// One sold or returned line of a receipt's items table.
#pragma once

#include <QString>

namespace zivora::printing {

struct ReceiptItem {
  QString name;
  // Negative for an item taken back.
  int quantity = 0;
  double unitPrice = 0;
  double lineTotal = 0;
};

}  // namespace zivora::printing
