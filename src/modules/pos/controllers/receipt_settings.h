// The settings a sale's receipt prints with: this till's printer and number of copies, and the shop's name, address and phone.
#pragma once

#include <QString>

namespace zivora {

class DatabaseService;

namespace app {

struct ReceiptSettings {
  // Empty: this till prints no receipt.
  QString printerName{};
  int copies = 1;
  QString storeName{};
  QString storeAddress{};
  QString storePhone{};

  // Read now (the printer and copies are the till's own when it has them); missing settings are
  // empty, and copies that are not a whole number are 1. Blocks; a database failure reaches the
  // caller.
  static ReceiptSettings read(const DatabaseService& database);
};

}  // namespace app
}  // namespace zivora
