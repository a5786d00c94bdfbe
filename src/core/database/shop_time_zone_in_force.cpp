#include "core/database/shop_time_zone_in_force.h"

#include "core/database/numbered_parameter.h"

namespace zivora {

QString shopTimeZoneStillKept(const ShopTimeZone::Kept& kept, std::vector<SqlValue>& params) {
  const QString zoneKey = bindNext(params, ShopTimeZone::settingKey);
  const QString zone = bindNext(params, kept.zone.value_or(QString()));
  const QString earlierKey = bindNext(params, ShopTimeZone::earlierKey);
  const QString earlierLength = bindNext(params, kept.earlierLength());
  return QStringLiteral(
             "COALESCE((SELECT value FROM settings WHERE \"key\" = %1), '') = %2 AND "
             "COALESCE((SELECT LENGTH(value) FROM settings WHERE \"key\" = %3), -1) = %4")
      .arg(zoneKey, zone, earlierKey, earlierLength);
}

}  // namespace zivora
