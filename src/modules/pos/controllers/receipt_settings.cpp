/*
 * Turns stored key and value texts into the settings a receipt prints with.
 */
#include "modules/pos/controllers/receipt_settings.h"

namespace zivora::app {

// Every name read in `from` belongs in this list too: a setting not fetched would read as missing.
const QStringList ReceiptSettings::keys{QStringLiteral("printer_name"), QStringLiteral("store_name"),
                                        QStringLiteral("store_address"), QStringLiteral("store_phone"),
                                        QStringLiteral("receipt_copies")};

ReceiptSettings ReceiptSettings::from(const QHash<QString, QString>& stored) {
  ReceiptSettings settings{.printerName = stored.value(QStringLiteral("printer_name")),
                           .storeName = stored.value(QStringLiteral("store_name")),
                           .storeAddress = stored.value(QStringLiteral("store_address")),
                           .storePhone = stored.value(QStringLiteral("store_phone"))};
  bool whole = false;
  const int copies = stored.value(QStringLiteral("receipt_copies")).trimmed().toInt(&whole);
  // " 2 " is trimmed and gives 2; a missing value or "two" fails to parse and leaves the default
  // of 1.
  if (whole) settings.copies = copies;
  return settings;
}

}  // namespace zivora::app
