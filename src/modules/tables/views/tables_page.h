// The restaurant floor page: the tables with their open bills and the waiting take-away bills, and the tabs that manage tables, extras and kitchen stations.
#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/database/schema/tables/dining_tables_table.h"
#include "core/database/schema/tables/kitchen_printers_table.h"
#include "core/database/schema/tables/product_extras_table.h"
#include "modules/pos/repositories/tab_view.h"

class QStackedWidget;
class QTabWidget;
class QVBoxLayout;

namespace zivora {
class FunctionTableModel;
class ListBody;
}

namespace zivora::app {

class TablesController;

class TablesPage : public QWidget {
  Q_OBJECT

 public:
  // Takes a table (with its bill, or none) or a waiting bill to the till.
  using OpenAtTill = std::function<void(const std::optional<TabView>&, const std::optional<DiningTable>&)>;
  using Clock = std::function<QDateTime()>;

  TablesPage(TablesController& controller, OpenAtTill openAtTill, Clock clock, QWidget* parent = nullptr);
  // The models read this page's members: they go before the members do.
  ~TablesPage() override;

 private:
  void render();
  void renderFloor();
  QWidget* managementTab(const QString& hint, const QString& button, std::function<void()> add,
                         QWidget* list, QWidget* extraButton = nullptr);
  void createMany();
  void editTable(const std::optional<DiningTable>& table);
  void editExtra(const std::optional<ProductExtra>& extra);
  void editStation(const std::optional<KitchenPrinter>& station);

  TablesController& controller_;
  OpenAtTill openAtTill_;
  Clock clock_;
  QStackedWidget* stack_;
  QTabWidget* tabs_;
  ListBody* floor_;
  // The floor's tiles, drawn anew at each change.
  QVBoxLayout* floorLayout_;
  std::unique_ptr<FunctionTableModel> tablesModel_;
  std::unique_ptr<FunctionTableModel> extrasModel_;
  std::unique_ptr<FunctionTableModel> stationsModel_;
};

}  // namespace zivora::app
