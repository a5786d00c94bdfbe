/*
 * Builds one SQL condition comparing the zone name and the stored length of the list in the
 * settings table with what the till read. The column form wraps that condition, and the standalone
 * check selects the column and reads it back, so all of them decide alike.
 */
#include "core/database/shop_time_zone_in_force.h"

#include "core/database/app_database.h"
#include "core/database/numbered_parameter.h"
#include "core/database/result_row.h"
#include "core/database/sql_executor.h"

namespace zivora {

QString shopTimeZoneStillKept(const AppDatabase& database, const ShopTimeZone& zone, std::vector<SqlValue>& params) {
  // The order of these calls sets the numbers: with two values already in `params`, the four bound
  // here become the third to the sixth.
  const QString zoneKey = bindNext(params, ShopTimeZone::settingKey);
  const QString name = bindNext(params, zone.kept().zone.value_or(QString()));
  const QString earlierKey = bindNext(params, ShopTimeZone::earlierKey);
  const QString earlierBytes = bindNext(params, zone.keptEarlierBytes());
  // PostgreSQL knows a stored text's size without reading it; SQLite counts a blob's bytes without decoding them.
  const QString bytes = database.dialect() == SqlDialect::Postgres ? QStringLiteral("OCTET_LENGTH(value)")
                                                                   : QStringLiteral("LENGTH(CAST(value AS BLOB))");
  // No stored length is negative, so -1 marks a missing row and keeps it apart from a list stored
  // with length 0.
  return QStringLiteral(
             "COALESCE((SELECT value FROM settings WHERE \"key\" = %1), '') = %2 AND "
             "COALESCE((SELECT %3 FROM settings WHERE \"key\" = %4), -1) = %5")
      .arg(zoneKey, name, bytes, earlierKey, earlierBytes);
}

QString shopTimeZoneKeptColumn(const AppDatabase& database, const ShopTimeZone& zone, std::vector<SqlValue>& params) {
  // A comparison is a boolean on PostgreSQL and an integer on SQLite; the CASE gives an integer on
  // both.
  return QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(shopTimeZoneStillKept(database, zone, params));
}

bool shopTimeZoneKeptIn(const ResultRow& row, int column) { return row.integer(column) == 1; }

bool shopTimeZoneStillKeptNow(const AppDatabase& database, const ShopTimeZone& zone) {
  std::vector<SqlValue> params;
  const QString kept = shopTimeZoneKeptColumn(database, zone, params);
  bool stillKept = false;
  database.executor().run(QStringLiteral("SELECT %1 AS kept").arg(kept), params,
                          [&](const ResultRow& row) { stillKept = shopTimeZoneKeptIn(row, 0); });
  return stillKept;
}

}  // namespace zivora
