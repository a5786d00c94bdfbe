// The restaurant floor as the till works with it: dining tables, open bills, kitchen stations, extras and removable ingredients.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/database/menu_choice.h"
#include "core/database/schema/tables/dining_tables_table.h"
#include "core/database/schema/tables/product_extras_table.h"
#include "core/database/schema/tables/products_table.h"
#include "core/database/schema/tables/table_tab_items_table.h"
#include "modules/pos/repositories/kitchen_dispatch.h"
#include "modules/pos/repositories/tab_line.h"
#include "modules/pos/repositories/tab_view.h"

namespace zivora::app {

// Implemented by the restaurant floor's repository, which hands it to the till; without it the
// till has no restaurant mode. Every call blocks until answered and may run on any thread;
// database failures reach the caller.
class RestaurantFloor {
 public:
  virtual ~RestaurantFloor() = default;

  // Ordered by area, sort order and name; with `activeOnly` false the inactive tables too.
  virtual std::vector<DiningTable> tables(bool activeOnly) const = 0;
  // Creates the bill (no `tabId`) or updates that one, and replaces all its lines by these, in
  // one transaction; answers the bill's id. A bill no longer open (paid or cancelled on another
  // till meanwhile, or gone) is left as it is: TabNotOpen is thrown and nothing is written. So is
  // a bill whose lines are no longer `loadedLines` (TabVersion), saved by another till since this
  // one loaded it: TabChanged.
  virtual QString saveTab(const QString& consumptionType, const std::vector<TabLine>& lines,
                          const std::optional<QString>& pagerNumber, const std::optional<QString>& tabId,
                          const QStringList& loadedLines, const std::optional<DiningTable>& table) = 0;
  // One ticket per kitchen station with the lines of its categories, under the header, for the
  // service mode ("À emporter" or "Sur place"); answers what the stations took, or none when no
  // station exists or no line is given.
  virtual std::optional<KitchenDispatch> sendToKitchen(const QString& header, const std::vector<TabLine>& lines,
                                           const QString& serviceMode) = 0;
  // The open bills with their lines, oldest first.
  virtual std::vector<TabView> openTabs() const = 0;
  // That bill with its lines as stored now; none once it is paid, cancelled or gone.
  virtual std::optional<TabView> openTab(const QString& tabId) const = 0;
  // Cancels the bill when it is still open; false when it was paid or cancelled meanwhile, or is gone.
  // A bill whose lines are no longer `loadedLines` (another till added to it since this one listed
  // it, dishes the kitchen may already be making) is left open: TabChanged.
  virtual bool cancelTab(const QString& tabId, const QStringList& loadedLines) = 0;
  // The active extras, by name.
  virtual std::vector<ProductExtra> extras() const = 0;
  // The product's removable ingredients, in order; no database access.
  virtual QStringList ingredientsOf(const Product& product) const = 0;
  // A bill line's combo choices read back; unreadable components give none.
  virtual std::vector<MenuChoice> componentsOf(const TableTabItem& item) const = 0;
};

}  // namespace zivora::app
