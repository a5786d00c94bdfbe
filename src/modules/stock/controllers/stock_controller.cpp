/*
 * Keeps the products, the low ones among them, the newest movements and the threshold in memory,
 * and fills them from background reads. A read that succeeds replaces its part and ends in
 * `changed`, on which the page repaints; one that fails emits `failed` with a text for the screen.
 * An arrival is not applied to the lists held here: it goes to the database, and both lists are
 * then read again.
 */
#include "modules/stock/controllers/stock_controller.h"

#include <QPointer>
#include <algorithm>

#include "core/database/database_service.h"
#include "core/services/sync_trigger.h"
#include "core/utils/amount_parser.h"
#include "modules/stock/controllers/low_stock_rule.h"
#include "modules/stock/repositories/stock_movement_repository.h"

namespace zivora::app {

namespace {

const QString errorTitle = QStringLiteral("Erreur");

// The engine's words go to the log under what failed; what the screen says of it.
QString reported(const QString& what, const BackgroundFailure& failure) {
  return failure.screenText(QStringLiteral("[STOCK] %1 failed").arg(what));
}

}  // namespace

std::optional<StockController::Arrival> StockController::readArrival(const QString& quantity, const QString& unitPrice) {
  const std::optional<qint64> count = parseWholeNumber(quantity);
  const std::optional<double> price = parseAmount(unitPrice);
  // Each optional is tested before it is read. `!(*price > 0)` also refuses a NaN, which `*price
  // <= 0` would let through.
  if (!count || *count <= 0 || !price || !(*price > 0)) return std::nullopt;
  return Arrival{.quantity = *count, .unitPrice = *price};
}

StockController::StockController(DatabaseService& database, SyncTrigger* sync, QObject* parent)
    : QObject(parent), database_(database), sync_(sync) {
  // The three reads may end in any order. Until the threshold arrives, the low products are worked
  // out with the initial 5.
  loadThreshold();
  loadStocks();
  loadMovements();
}

bool StockController::isLow(const Product& product) const { return LowStockRule::isLow(product, threshold_); }

void StockController::updateLowStock() {
  // Rebuilt from nothing after a read of the threshold as well as of the products, so the result
  // is the same whichever ends last.
  lowStock_.clear();
  std::copy_if(products_.begin(), products_.end(), std::back_inserter(lowStock_),
               [this](const Product& product) { return isLow(product); });
  emit changed();
}

void StockController::loadThreshold() {
  runInBackground(
      this, [&database = database_] { return database.getLowStockThreshold(); },
      [this](int threshold) {
        threshold_ = threshold;
        updateLowStock();
      },
      [this](const BackgroundFailure& failure) {
        emit failed(errorTitle, reported(QStringLiteral("Reading the low-stock threshold"), failure));
      });
}

void StockController::loadStocks() {
  stockLoads_.run(
      this, [&database = database_] { return database.getProductsWithoutPictures(); },
      [this](const std::vector<Product>& products) {
        products_ = products;
        // Cleared before `updateLowStock()` emits `changed`, or the page would repaint with the
        // old failure.
        stockLoadError_.reset();
        updateLowStock();
      },
      // The lists keep what they showed.
      [this](const BackgroundFailure& failure) {
        // Stored before `changed`, because the page reads it while repainting.
        stockLoadError_ = reported(QStringLiteral("Loading the stock"), failure);
        emit changed();
        emit failed(errorTitle, *stockLoadError_);
      });
}

void StockController::loadMovements() {
  movementLoads_.run(
      this, [&database = database_] { return StockMovementRepository(database).newest(kMovementCount); },
      [this](const std::vector<StockMovement>& movements) {
        movements_ = movements;
        movementLoadError_.reset();
        emit changed();
      },
      [this](const BackgroundFailure& failure) {
        movementLoadError_ = reported(QStringLiteral("Loading the stock movements"), failure);
        emit changed();
        emit failed(errorTitle, *movementLoadError_);
      });
}

void StockController::recordArrival(const QString& productId, const Arrival& arrival, bool allVariants,
                                    QObject* receiver, std::function<void()> done, Failed failed) {
  const auto product = std::find_if(products_.begin(), products_.end(),
                                    [&](const Product& each) { return each.id == productId; });
  if (product == products_.end()) return;
  // Worked out now: `product` points into `products_`, which a reload may replace before the work
  // runs. The wish for variants is dropped when the product has none.
  const bool variants = allVariants && product->isVariable;
  // The lists reload and the round starts even when the dialog was closed meanwhile.
  runInBackground(
      this,
      [&database = database_, productId, arrival, variants] {
        database.receiveStock(productId, arrival.quantity, variants, arrival.unitPrice);
      },
      [this, receiver = QPointer<QObject>(receiver), done = std::move(done)] {
        // The pointer is null once the receiver is destroyed, so `done` cannot reach a dialog that
        // is gone.
        if (receiver) done();
        loadStocks();
        loadMovements();
        if (sync_) sync_->syncAll();
      },
      [receiver = QPointer<QObject>(receiver), failed = std::move(failed)](const BackgroundFailure& failure) {
        // Built before the receiver is checked, so the failure is reported even when nobody is
        // left to show it.
        const QString shown = reported(QStringLiteral("Recording an arrival"), failure);
        if (receiver) failed(shown);
      });
}

}  // namespace zivora::app
