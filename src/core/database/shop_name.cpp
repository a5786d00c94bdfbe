#include "core/database/shop_name.h"

#include "core/database/database_service.h"

namespace zivora {

// Picks the name from two settings fetched in one call.
QString shopName(const DatabaseService& database) {
  const QString warehouse = QStringLiteral("warehouse_name");
  const QHash<QString, QString> names = database.getSettings({warehouse, QStringLiteral("store_name")});
  // Only an absent key falls back: a "warehouse_name" present but empty is returned.
  return names.value(warehouse, names.value(QStringLiteral("store_name")));
}

}  // namespace zivora
