// Loads the figures of a period and of the one of the same length that ends where it starts.
#pragma once

#include <QDateTime>
#include <QFuture>
#include <optional>
#include <utility>
#include <vector>

#include "modules/statistics/controllers/period_figures.h"

namespace zivora {

class ApiService;
class DatabaseService;

namespace app {

// The delivered online orders, or none with the reason.
struct DeliveredOrders {
  std::optional<std::vector<StoreOrder>> orders;
  // The platform was asked and a page failed (rather than no account allowed to view orders).
  bool failed = false;
};
// The chosen period's figures first, its previous period's second.
using FiguresPair = std::pair<PeriodFigures, PeriodFigures>;

// Stateless; both services must outlive the futures it returns.
class StatisticsService {
 public:
  // Orders beyond this many pages are not read.
  static constexpr int kMaxOrderPages = 20;

  StatisticsService(DatabaseService& database, ApiService& api);

  // Started on the UI thread. The online orders are read once, from the previous period's start,
  // and narrowed to each period; the sums run on the database threads, and the charts are read for
  // the chosen period alone. Fails with the database's error (StateError "Database not initialized"
  // while none is open).
  QFuture<FiguresPair> load(const Period& period) const;

  // On a database thread: the period's sums, with the orders last updated inside it; no charts.
  PeriodFigures figures(const Period& period, const DeliveredOrders& orders) const;

  // Started on the UI thread: the delivered orders from `start` on, those the till sent itself
  // left out, page after page. None without an account allowed to view orders (nothing is asked
  // then), and none, marked failed, when any page fails, even after others arrived.
  QFuture<DeliveredOrders> deliveredOrders(const QDateTime& start) const;

 private:
  DatabaseService& database_;
  ApiService& api_;
};

}  // namespace app
}  // namespace zivora
