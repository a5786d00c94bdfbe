// Which version of a table's open bill a till loaded, and the check of it where the bill is held or paid.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/database/app_database.h"
#include "core/database/schema/tables/table_tab_items_table.h"

namespace zivora {

// Every save of a bill replaces all its lines by lines of new ids, so the ids of the lines a till
// read name the version it saw, with no column of its own.
class TabVersion {
 public:
  // The lines' ids, in a fixed order.
  static QStringList of(const std::vector<TableTabItem>& items);
  // Inside the locked block that writes the bill: throws TabChanged when the bill's stored lines are
  // no longer `loaded`, because another till saved it since.
  static void check(const AppDatabase& database, const QString& tabId, const QStringList& loaded);
};

}  // namespace zivora
