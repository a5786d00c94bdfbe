// What a dining table's tile says under its name, on the till's table picker and the tables page alike.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/database/schema/tables/dining_tables_table.h"
#include "modules/pos/repositories/tab_view.h"

namespace zivora::app {

// "Libre · 6 places", or the bill's whole dinars and its age at `now`: "700 DA · 1 h 15".
QString tableCaption(const DiningTable& table, const std::optional<TabView>& tab, const QDateTime& now);

}  // namespace zivora::app
