#include "modules/pos/controllers/receipt_settings.h"

#include "core/database/database_service.h"

namespace zivora::app {

ReceiptSettings ReceiptSettings::read(const DatabaseService& database) {
  const auto setting = [&database](const char* key) {
    return database.getSetting(QLatin1String(key)).value_or(QString());
  };
  ReceiptSettings settings{.printerName = setting("printer_name"),
                           .storeName = setting("store_name"),
                           .storeAddress = setting("store_address"),
                           .storePhone = setting("store_phone")};
  bool whole = false;
  const int copies = setting("receipt_copies").trimmed().toInt(&whole);
  if (whole) settings.copies = copies;
  return settings;
}

}  // namespace zivora::app
