// The check, made by the database inside the statement that needs it, that the shop's settings still keep the zone a
// till read: a change made on another till since is seen before the till gives a number or a code in the zone it read.
#pragma once

#include <QString>
#include <vector>

#include "core/database/shop_time_zone.h"
#include "core/database/sql_value.h"

namespace zivora {

class AppDatabase;
class ResultRow;

// An SQL condition of `database`'s engine, true while the settings keep the zone's name and list as `zone` read them
// (ShopTimeZone::Kept), its placeholders numbered after `params`. Two look-ups by key and a stored length: it costs a
// statement nothing it can notice, however long the list.
QString shopTimeZoneStillKept(const AppDatabase& database, const ShopTimeZone& zone, std::vector<SqlValue>& params);

// The same check given as a column of a statement's answer (read with shopTimeZoneKeptIn), for a statement that reads
// what it shows in the zone and needs the answer whether the zone is still kept or not.
QString shopTimeZoneKeptColumn(const AppDatabase& database, const ShopTimeZone& zone, std::vector<SqlValue>& params);
bool shopTimeZoneKeptIn(const ResultRow& row, int column);
// The same check in a statement of its own.
bool shopTimeZoneStillKeptNow(const AppDatabase& database, const ShopTimeZone& zone);

}  // namespace zivora
