// The restaurant floor's storage: dining tables, open bills and their lines, extras, kitchen stations, and the kitchen tickets.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/schema/tables/kitchen_printers_table.h"
#include "core/database/schema/tables/shop_categories_table.h"
#include "modules/pos/repositories/restaurant_floor.h"

namespace zivora {
class DatabaseService;
namespace printing {
class ReceiptPrinter;
}
}  // namespace zivora

namespace zivora::app {

// Stateless beyond its services; bound parameters only. Every call blocks (run it off the UI
// thread), fails with StateError("Database not initialized") while no database is open and hands
// database errors on.
class RestaurantRepository final : public RestaurantFloor {
 public:
  // The name of the signed-in user, none when nobody can be asked.
  using CurrentUser = std::function<std::optional<QString>()>;

  RestaurantRepository(DatabaseService& database, printing::ReceiptPrinter& printer, CurrentUser user);

  std::vector<DiningTable> tables(bool activeOnly) const override;
  QString saveTab(const QString& consumptionType, const std::vector<TabLine>& lines,
                  const std::optional<QString>& pagerNumber, const std::optional<QString>& tabId,
                  const QStringList& loadedLines, const std::optional<DiningTable>& table) override;
  std::optional<KitchenDispatch> sendToKitchen(const QString& header, const std::vector<TabLine>& lines,
                                               const QString& serviceMode) override;
  // At most two queries, whatever the number of bills.
  std::vector<TabView> openTabs() const override;
  std::optional<TabView> openTab(const QString& tabId) const override;
  bool cancelTab(const QString& tabId, const QStringList& loadedLines) override;
  std::vector<ProductExtra> extras() const override;
  QStringList ingredientsOf(const Product& product) const override;
  std::vector<MenuChoice> componentsOf(const TableTabItem& item) const override;

  // New (no id) or changed: the trimmed name and the price; a deleted extra stays deleted.
  void saveExtra(const std::optional<QString>& id, const QString& name, double price) const;
  // Only hides it: bills and sales keep naming it.
  void deleteExtra(const QString& id) const;
  // "Table <n + i>" for i from 1 to count, n counting every table ever made, each its own write.
  void createTables(int count, const std::optional<QString>& area) const;
  // A new table comes last; a changed one keeps its place and its state.
  void saveTable(const std::optional<QString>& id, const QString& name, const std::optional<QString>& area,
                 int seats) const;
  void deleteTable(const QString& id) const;
  // By name, the order the stations print in.
  std::vector<KitchenPrinter> kitchenPrinters() const;
  void saveKitchenPrinter(const std::optional<QString>& id, const QString& name, const QString& printerName,
                          const QStringList& categoryIds) const;
  void deleteKitchenPrinter(const QString& id) const;
  // The shop's categories that stations choose from, in the catalogue's order.
  std::vector<ShopCategory> categories() const;

  // The lines' combo choices as stored: a JSON array of [product id, quantity] pairs, none when empty.
  static std::optional<QString> componentsText(const std::vector<MenuChoice>& components);

 private:
  DatabaseService& database_;
  printing::ReceiptPrinter& printer_;
  CurrentUser user_;
};

}  // namespace zivora::app
