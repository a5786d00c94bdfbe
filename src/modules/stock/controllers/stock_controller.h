// The stock page's state and actions: the products with their low-stock marking, the newest movements, and arrivals of goods.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/schema/tables/products_table.h"
#include "core/database/schema/tables/stock_movements_table.h"
#include "core/utils/latest_request.h"

namespace zivora {

class DatabaseService;
class SyncTrigger;

namespace app {

// Holds no widget; reads and writes run off the UI thread. The shop's threshold is read once, when
// the controller is made.
class StockController : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMovementCount = 50;
  using Failed = std::function<void(const QString& failure)>;

  // What the arrival dialog reads from its two fields.
  struct Arrival {
    qint64 quantity = 0;
    double unitPrice = 0;
  };
  // A whole quantity above 0 and a unit price above 0 (a comma read as the decimal point); none
  // otherwise.
  static std::optional<Arrival> readArrival(const QString& quantity, const QString& unitPrice);

  // Without a synchronisation an arrival waits in the queue for the next round. Loads at once.
  StockController(DatabaseService& database, SyncTrigger* sync, QObject* parent = nullptr);

  // Top-level products, active or not, in the database's order.
  const std::vector<Product>& products() const { return products_; }
  const std::vector<Product>& lowStock() const { return lowStock_; }
  const std::vector<StockMovement>& movements() const { return movements_; }
  int threshold() const { return threshold_; }
  bool isLow(const Product& product) const;
  // What the screen says of the last read of the products (and so of the low ones), and of the
  // movements, when it failed.
  const std::optional<QString>& stockLoadError() const { return stockLoadError_; }
  const std::optional<QString>& movementLoadError() const { return movementLoadError_; }

  // A failed read keeps the list as it was and is told through `failed`.
  void loadStocks();
  void loadMovements();

  // Writes the arrival (with every variant too when asked and the product is variable), then runs
  // `done`, reloads both lists and starts a synchronisation round; `failed` gets the failure and
  // nothing is written. Both run only while `receiver` lives. A product no longer listed is left
  // alone (neither runs).
  void recordArrival(const QString& productId, const Arrival& arrival, bool allVariants, QObject* receiver,
                     std::function<void()> done, Failed failed);

 signals:
  void changed();
  void failed(const QString& title, const QString& message);

 private:
  void loadThreshold();
  // The products below their alert level, in the order of the products; then `changed`.
  void updateLowStock();

  DatabaseService& database_;
  SyncTrigger* sync_;
  LatestRequest stockLoads_;
  LatestRequest movementLoads_;
  std::vector<Product> products_;
  std::vector<Product> lowStock_;
  std::vector<StockMovement> movements_;
  std::optional<QString> stockLoadError_;
  std::optional<QString> movementLoadError_;
  int threshold_ = 5;
};

}  // namespace app
}  // namespace zivora
