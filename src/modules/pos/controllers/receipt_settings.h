// The settings a sale's receipt prints with: this till's printer and number of copies, and the shop's name, address and phone.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace zivora::app {

struct ReceiptSettings {
  // Empty: this till prints no receipt.
  QString printerName{};
  int copies = 1;
  QString storeName{};
  QString storeAddress{};
  QString storePhone{};

  // The settings they are read from (DatabaseService::getSettings: the printer and copies are the
  // till's own when it has them).
  static const QStringList keys;
  // From those settings as read: missing ones are empty, and copies that are not a whole number are 1.
  static ReceiptSettings from(const QHash<QString, QString>& stored);
};

}  // namespace zivora::app
