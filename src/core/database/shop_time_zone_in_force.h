// The check, made by the database inside the statement that needs it, that the shop's settings still keep the zone a
// till read: a change made on another till since is seen before the till gives a number or a code in the zone it read.
#pragma once

#include <QString>
#include <vector>

#include "core/database/shop_time_zone.h"
#include "core/database/sql_value.h"

namespace zivora {

class AppDatabase;

// An SQL condition of `database`'s engine, true while the settings keep the zone's name and list as `zone` read them
// (ShopTimeZone::Kept), its placeholders numbered after `params`. Two look-ups by key and a stored length: it costs a
// statement nothing it can notice, however long the list.
QString shopTimeZoneStillKept(const AppDatabase& database, const ShopTimeZone& zone, std::vector<SqlValue>& params);

}  // namespace zivora
