// The check, made by the database inside the statement that needs it, that the shop's settings still keep the zone a
// till read: a change made on another till since is seen before the till gives a number or a code in the zone it read.
#pragma once

#include <QString>
#include <vector>

#include "core/database/shop_time_zone.h"
#include "core/database/sql_value.h"

namespace zivora {

// An SQL condition, true while the settings keep the zone's name and list as `kept` (ShopTimeZone::Kept), its
// placeholders numbered after `params`. Two look-ups by key: it costs a statement nothing it can notice.
QString shopTimeZoneStillKept(const ShopTimeZone::Kept& kept, std::vector<SqlValue>& params);

}  // namespace zivora
