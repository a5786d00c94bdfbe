// The dashboard's state and actions: the chosen period and employee, the takings, sales and catalogue figures, the newest sales.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/database/schema/tables/sales_table.h"
#include "core/database/shop_time_zone.h"
#include "core/utils/latest_request.h"

namespace zivora {

class DatabaseService;

namespace app {

// Holds no widget; every read runs off the UI thread, and of loads started one after the other
// only the newest one's figures are kept.
class DashboardController : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  static inline const QString kAll = QStringLiteral("all");

  // Reads the threshold and the cashiers once, then the figures; `clock` gives "now" (the system
  // clock when empty).
  DashboardController(DatabaseService& database, Clock clock = {}, QObject* parent = nullptr);

  // Local midnight that opens `period` ("today", "week" from Monday, "month"; anything else is
  // "today") on the day of `now`.
  static QDateTime periodStart(const QString& period, const QDateTime& now);

  // True until the first figures have arrived and while newer ones are read.
  bool isLoading() const { return loading_; }
  double totalRevenue() const { return totalRevenue_; }
  qint64 transactionCount() const { return transactionCount_; }
  qint64 productCount() const { return productCount_; }
  qint64 lowStockCount() const { return lowStockCount_; }
  const std::vector<Sale>& recentSales() const { return recentSales_; }
  // The zone of the shop's day, whose date the recent sales' display codes show.
  const ShopTimeZone& shopTimeZone() const { return shopTimeZone_; }
  const QString& selectedPeriod() const { return selectedPeriod_; }
  const QString& selectedEmployee() const { return selectedEmployee_; }
  // "all" followed by the active cashiers' names, by name.
  const QStringList& employeeNames() const { return employeeNames_; }
  int lowStockThreshold() const { return lowStockThreshold_; }

  void setPeriod(const QString& period);
  void setEmployee(const QString& employee);
  // Recomputes the figures from the database (once the threshold is read). A failed read keeps
  // the figures shown and is told through `failed`.
  void loadStats();

 signals:
  void changed();
  void failed(const QString& title, const QString& message);

 private:
  // The threshold and the cashiers, then the figures; one read at a time.
  void readSettings();

  DatabaseService& database_;
  Clock clock_;
  LatestRequest stats_;
  bool ready_ = false;
  bool readingSettings_ = false;
  bool loading_ = true;
  double totalRevenue_ = 0;
  qint64 transactionCount_ = 0;
  qint64 productCount_ = 0;
  qint64 lowStockCount_ = 0;
  std::vector<Sale> recentSales_;
  ShopTimeZone shopTimeZone_{QTimeZone::systemTimeZone()};
  QString selectedPeriod_ = QStringLiteral("today");
  QString selectedEmployee_ = kAll;
  QStringList employeeNames_{kAll};
  int lowStockThreshold_ = 5;
};

}  // namespace app
}  // namespace zivora
