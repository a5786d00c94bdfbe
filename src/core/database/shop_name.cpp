#include "core/database/shop_name.h"

#include "core/database/database_service.h"

namespace zivora {

QString shopName(const DatabaseService& database) {
  if (std::optional<QString> warehouse = database.getSetting(QStringLiteral("warehouse_name"))) return *warehouse;
  return database.getSetting(QStringLiteral("store_name")).value_or(QString());
}

}  // namespace zivora
