// The rentals page's state: every rental as last loaded, the filter, the search, and the key figures over the whole list.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/utils/latest_request.h"
#include "modules/rentals/repositories/rental_view.h"

namespace zivora {

class DatabaseService;

namespace app {

struct RentalFigures {
  int ongoing = 0;
  int dueToday = 0;
  int late = 0;
  int reserved = 0;
  // Over the open rentals only.
  double toCollect = 0;
};

// Holds no widget; loads run off the UI thread and only the newest one's answer is kept.
class RentalsController : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;
  // Told the number of rentals needing attention after each load (the shell's badge).
  using Publish = std::function<void(int)>;

  // The filter keys with their chip labels, in the order of the chips.
  static const std::vector<std::pair<QString, QString>>& filters();

  RentalsController(DatabaseService& database, Publish publish = {}, Clock clock = {}, QObject* parent = nullptr);

  QDateTime now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }
  bool isLoading() const { return loading_; }
  const std::optional<QString>& loadError() const { return loadError_; }
  const QString& filter() const { return filter_; }
  const std::vector<RentalView>& rentals() const { return rentals_; }

  // The rentals under the filter and the search, those needing attention first, each group newest first.
  std::vector<RentalView> shown() const;
  RentalFigures figures() const;

  void setFilter(const QString& key);
  void setSearch(const QString& text);
  void load();

 signals:
  void changed();

 private:
  DatabaseService& database_;
  Publish publish_;
  Clock clock_;
  LatestRequest loads_;
  std::vector<RentalView> rentals_;
  QString filter_ = QStringLiteral("open");
  QString search_;
  bool loading_ = true;
  std::optional<QString> loadError_;
};

}  // namespace app
}  // namespace zivora
