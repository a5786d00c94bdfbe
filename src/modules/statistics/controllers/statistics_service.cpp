#include "modules/statistics/controllers/statistics_service.h"

#include <QCoreApplication>
#include <memory>

#include "core/sync/api_service.h"
#include "core/utils/database_threads.h"
#include "modules/statistics/repositories/chart_reader.h"
#include "modules/statistics/repositories/statistics_repository.h"
#include "platform_client/zivora_client.h"

namespace zivora::app {

namespace {

// The orders of `page` and of the pages after it, appended to `kept` in the order received.
QFuture<DeliveredOrders> ordersFrom(std::shared_ptr<ZivoraClient> client, QDateTime since, int page,
                                    std::shared_ptr<std::vector<StoreOrder>> kept) {
  return client->orders(page, QStringLiteral("delivered"), since)
      .then(QCoreApplication::instance(),
            [client, since, page, kept](const SyncBatch<StoreOrder>& batch) {
              for (const StoreOrder& order : batch.items) {
                // The till's own sales reach the platform too; they are counted as counter sales.
                if (order.source != QLatin1String("pos")) kept->push_back(order);
              }
              if (!batch.hasMore || page >= StatisticsService::kMaxOrderPages) {
                return QtFuture::makeReadyFuture(DeliveredOrders{.orders = *kept});
              }
              return ordersFrom(client, since, page + 1, kept);
            })
      .unwrap();
}

}  // namespace

StatisticsService::StatisticsService(DatabaseService& database, ApiService& api) : database_(database), api_(api) {}

QFuture<FiguresPair> StatisticsService::load(const Period& period) const {
  const Period previous = period.previous();
  DatabaseService* database = &database_;
  ApiService* api = &api_;
  return deliveredOrders(previous.start()).then(&databaseThreads(), [database, api, period, previous](const DeliveredOrders& orders) {
    const StatisticsService service(*database, *api);
    PeriodFigures current = service.figures(period, orders);
    // Only the chosen period is drawn: the previous one gives its sums alone.
    current.charts = ChartReader(*database).read(period, current.onlineOrders);
    return FiguresPair(std::move(current), service.figures(previous, orders));
  });
}

PeriodFigures StatisticsService::figures(const Period& period, const DeliveredOrders& orders) const {
  PeriodFigures figures = StatisticsRepository(database_).localFigures(period);
  figures.onlineFailed = orders.failed;
  if (orders.orders) {
    std::vector<StoreOrder> inPeriod;
    for (const StoreOrder& order : *orders.orders) {
      if (order.updatedAt && period.contains(order.updatedAt->toLocalTime())) inPeriod.push_back(order);
    }
    figures.onlineOrders = std::move(inPeriod);
  }
  return figures;
}

QFuture<DeliveredOrders> StatisticsService::deliveredOrders(const QDateTime& start) const {
  const std::optional<Profile> profile = api_.profile();
  const std::shared_ptr<ZivoraClient> client = api_.client();
  if (!profile || !profile->can(QStringLiteral("orders:view")) || !client) {
    return QtFuture::makeReadyFuture(DeliveredOrders{});
  }
  // Any failure, on whichever page, leaves the online share unknown rather than partial.
  return ordersFrom(client, start.toUTC(), 1, std::make_shared<std::vector<StoreOrder>>()).onFailed([] {
    return DeliveredOrders{.orders = std::nullopt, .failed = true};
  });
}

}  // namespace zivora::app
