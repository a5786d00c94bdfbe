#include "modules/dashboard/controllers/dashboard_controller.h"

#include <QDebug>
#include <optional>

#include "core/database/database_service.h"
#include "core/database/schema/tables/users_table.h"
#include "core/utils/clipped_text.h"
#include "modules/dashboard/repositories/dashboard_repository.h"

namespace zivora::app {

namespace {

void logFailure(const QString& what, const QString& failure) {
  qWarning().noquote() << QStringLiteral("[DASHBOARD] %1 failed: %2").arg(what, clippedText(failure));
}

struct Settings {
  int threshold = 5;
  QStringList cashiers;
};

struct Figures {
  SalesFigures sales;
  CatalogueFigures catalogue;
};

}  // namespace

DashboardController::DashboardController(DatabaseService& database, Clock clock, QObject* parent)
    : QObject(parent), database_(database), clock_(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime)) {
  // The threshold is needed by the catalogue figures, so the first figures wait for it.
  runInBackground(
      this,
      [&database = database_] {
        Settings settings{.threshold = database.getLowStockThreshold(), .cashiers = {}};
        for (const User& user : database.getActiveCashiers()) settings.cashiers << user.name;
        return settings;
      },
      [this](const Settings& settings) {
        lowStockThreshold_ = settings.threshold;
        employeeNames_ = QStringList{kAll};
        // A cashier named like the "all" entry would stand for every employee.
        for (const QString& name : settings.cashiers) {
          if (name != kAll) employeeNames_ << name;
        }
        ready_ = true;
        emit changed();
        loadStats();
      },
      [this](const QString& failure) {
        loading_ = false;
        logFailure(QStringLiteral("Reading the threshold and the cashiers"), failure);
        emit changed();
      });
}

QDateTime DashboardController::periodStart(const QString& period, const QDateTime& now) {
  const QDate today = now.date();
  QDate first = today;
  if (period == QLatin1String("week")) {
    first = today.addDays(1 - today.dayOfWeek());
  } else if (period == QLatin1String("month")) {
    first = QDate(today.year(), today.month(), 1);
  }
  return QDateTime(first, QTime(0, 0));
}

void DashboardController::setPeriod(const QString& period) {
  selectedPeriod_ = period;
  emit changed();
  loadStats();
}

void DashboardController::setEmployee(const QString& employee) {
  selectedEmployee_ = employee;
  emit changed();
  loadStats();
}

void DashboardController::loadStats() {
  if (!ready_) return;  // the first figures follow the threshold
  const QDateTime from = periodStart(selectedPeriod_, clock_());
  const std::optional<QString> seller =
      selectedEmployee_ == kAll ? std::nullopt : std::optional<QString>(selectedEmployee_);
  loading_ = true;
  stats_.run(
      this,
      [&database = database_, from, seller, threshold = lowStockThreshold_] {
        const DashboardRepository repository(database);
        return Figures{.sales = repository.salesSince(from, seller), .catalogue = repository.catalogue(threshold)};
      },
      [this](const Figures& figures) {
        totalRevenue_ = figures.sales.takings;
        transactionCount_ = figures.sales.count;
        recentSales_ = figures.sales.recent;
        productCount_ = figures.catalogue.products;
        lowStockCount_ = figures.catalogue.lowStock;
        loading_ = false;
        emit changed();
      },
      // The figures keep their previous values.
      [this](const QString& failure) {
        loading_ = false;
        logFailure(QStringLiteral("Loading the figures"), failure);
        emit changed();
      });
}

}  // namespace zivora::app
