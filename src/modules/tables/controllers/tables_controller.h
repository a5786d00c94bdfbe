// The tables page's state and actions: the floor with its open bills, and the tables, extras and kitchen stations it manages.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/database/schema/tables/dining_tables_table.h"
#include "core/database/schema/tables/kitchen_printers_table.h"
#include "core/database/schema/tables/product_extras_table.h"
#include "core/database/schema/tables/shop_categories_table.h"
#include "core/utils/latest_request.h"
#include "modules/pos/repositories/tab_view.h"

namespace zivora::app {

class RestaurantRepository;

class TablesController : public QObject {
  Q_OBJECT

 public:
  struct Floor {
    std::vector<DiningTable> tables;
    std::vector<TabView> tabs;
    std::vector<ProductExtra> extras;
    std::vector<KitchenPrinter> stations;
    std::vector<ShopCategory> categories;
  };
  // The tables of one area, in list order; `area` none for the tables without area.
  struct Group {
    std::optional<QString> area;
    std::vector<DiningTable> tables;
  };
  // Told when a write ends: none when it was written, else why not (the editor stays open).
  using Done = std::function<void(const std::optional<QString>& failure)>;
  // The names of the printers installed on this computer; may block.
  using InstalledPrinters = std::function<QStringList()>;

  static constexpr int maxTablesAtOnce = 100;
  static inline const QString stationIncomplete = QStringLiteral("Donnez un nom et choisissez l’imprimante.");
  static inline const QString negativePrice = QStringLiteral("Le prix d’un supplément ne peut pas être négatif.");
  // A write that could not reach the database; any other failure is told as it is.
  static inline const QString writeFailed =
      QStringLiteral("L’enregistrement a échoué. Vérifiez la connexion puis réessayez.");

  TablesController(std::shared_ptr<RestaurantRepository> repository, InstalledPrinters printers,
                   QObject* parent = nullptr);

  bool loading() const { return loading_; }
  // What the screen says of the last read of the floor, when it failed.
  const std::optional<QString>& loadError() const { return loadError_; }
  const Floor& floor() const { return floor_; }

  // Reads the five lists and replaces them at once; a failed read keeps the lists shown and is
  // told through `failed`.
  void load();

  // Open bills on a table, and tables shown.
  int occupiedCount() const;
  // The oldest open bill of the table.
  std::optional<TabView> tabOf(const DiningTable& table) const;
  // The bills on no table (take-away, eat-in without table), in the bills' order.
  std::vector<TabView> waitingTabs() const;
  // Groups in the order their area first appears.
  std::vector<Group> groups() const;
  // The new table's proposed name: "Table " and the active tables plus one.
  QString nextTableName() const;
  // "tout le reste", or the chosen categories' names ("?" for one that no longer exists).
  QString categoriesLabel(const KitchenPrinter& station) const;

  // A whole number of tables, at most 100; nothing for a count that is not above 0.
  void createMany(const QString& countText, const QString& area, Done done);
  // A blank name writes nothing; seats that are not a whole number count 4.
  void saveTable(const std::optional<DiningTable>& table, const QString& name, const QString& area,
                 const QString& seatsText, Done done);
  void deleteTable(const QString& id, Done done);
  // The price read as typed, empty for free; a negative price is refused.
  void saveExtra(const std::optional<ProductExtra>& extra, const QString& name, const QString& priceText, Done done);
  void deleteExtra(const QString& id, Done done);
  // A blank name or no printer is refused.
  void saveStation(const std::optional<KitchenPrinter>& station, const QString& name, const QString& printerName,
                   const QStringList& categoryIds, Done done);
  void deleteStation(const QString& id, Done done);
  // Hands the installed printers' names to `answer`; none can be listed, an empty list.
  void installedPrinters(QObject* receiver, std::function<void(const QStringList&)> answer) const;

  // The price as the extra editor shows it: whole dinars, empty for a free extra.
  static QString priceText(double price);

 signals:
  void changed();
  void failed(const QString& title, const QString& message);

 private:
  // Runs the write off the UI thread, then reloads and tells `done`.
  void write(std::function<void(RestaurantRepository&)> work, Done done);

  std::shared_ptr<RestaurantRepository> repository_;
  InstalledPrinters printers_;
  LatestRequest loads_;
  bool loading_ = true;
  std::optional<QString> loadError_;
  Floor floor_;
};

}  // namespace zivora::app
