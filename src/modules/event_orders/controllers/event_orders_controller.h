// The event orders page's state: every order as last loaded, the filter, the search, and the key figures over the whole list.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/utils/latest_request.h"
#include "modules/event_orders/repositories/event_order_view.h"

namespace zivora {

class DatabaseService;

namespace app {

struct EventOrderFigures {
  int open = 0;
  int today = 0;
  int tomorrow = 0;
  int late = 0;
  // Over the open orders only.
  double toCollect = 0;
};

// Holds no widget; loads run off the UI thread and only the newest one's answer is kept.
class EventOrdersController : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  // The filter keys with their chip labels, in the order of the chips.
  static const std::vector<std::pair<QString, QString>>& filters();

  // Starts on the filter "open" with an empty search; `clock` gives "now" (the system clock when empty).
  EventOrdersController(DatabaseService& database, Clock clock = {}, QObject* parent = nullptr);

  QDateTime now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }
  bool isLoading() const { return loading_; }
  const std::optional<QString>& loadError() const { return loadError_; }
  const QString& filter() const { return filter_; }
  const QString& search() const { return search_; }
  const std::vector<EventOrderView>& orders() const { return orders_; }

  // The orders under the filter and the search: the most urgent first, the latest first under
  // "delivered" and "all".
  std::vector<EventOrderView> shown() const;
  EventOrderFigures figures() const;

  void setFilter(const QString& key);
  void setSearch(const QString& text);
  void load();

 signals:
  void changed();

 private:
  DatabaseService& database_;
  Clock clock_;
  LatestRequest loads_;
  std::vector<EventOrderView> orders_;
  QString filter_ = QStringLiteral("open");
  QString search_;
  bool loading_ = true;
  std::optional<QString> loadError_;
};

}  // namespace app
}  // namespace zivora
