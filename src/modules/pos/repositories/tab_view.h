// A table's open bill with its lines, as the till loads it back into a cart.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/database/schema/tables/table_tab_items_table.h"
#include "core/database/schema/tables/table_tabs_table.h"

namespace zivora::app {

struct TabView {
  static inline const QString takeawayTitle = QStringLiteral("À emporter");
  static inline const QString eatInTitle = QStringLiteral("Sur place");

  TableTab tab{};
  // Oldest first.
  std::vector<TableTabItem> items{};

  // The sum of the lines' unit price times quantity, added in centimes; 0 without lines.
  double total() const;
  // Its title as titleOf() gives it.
  QString title() const;

  // What a bill or an order served that way is called: "À emporter" (with " · bipeur " and the
  // pager number when there is one) for take-away; else the table's name, or "Sur place" without
  // table.
  static QString titleOf(const QString& consumptionType, const std::optional<QString>& tableName,
                         const std::optional<QString>& pagerNumber);
};

}  // namespace zivora::app
