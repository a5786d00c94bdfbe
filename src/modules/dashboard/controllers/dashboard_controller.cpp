/*
 * Keeps the dashboard's figures and filters, and reads the database in the background. The
 * settings come first, because the low stock threshold they hold is an input of the catalogue
 * figures; their success sets ready_ and starts loadStats. Changing the period or the employee
 * runs loadStats again. Results are stored in the members and announced with `changed`, errors
 * with `failed`.
 */
#include "modules/dashboard/controllers/dashboard_controller.h"

#include <optional>

#include "core/database/database_service.h"
#include "core/database/schema/tables/users_table.h"
#include "core/utils/day_start.h"
#include "modules/dashboard/repositories/dashboard_repository.h"

namespace zivora::app {

namespace {

// The engine's words go to the log under what failed; what the screen says of it.
QString reported(const QString& what, const BackgroundFailure& failure) {
  return failure.screenText(QStringLiteral("[DASHBOARD] %1 failed").arg(what));
}

const QString errorTitle = QStringLiteral("Erreur");

struct Settings {
  int threshold = 5;
  QStringList cashiers;
};

struct Figures {
  SalesFigures sales;
  CatalogueFigures catalogue;
};

}  // namespace

// An empty clock falls back to the current time; passing one lets the caller fix "now" for the
// periods.
DashboardController::DashboardController(DatabaseService& database, Clock clock, QObject* parent)
    : QObject(parent), database_(database), clock_(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime)) {
  readSettings();
}

void DashboardController::readSettings() {
  // One read at a time: a filter changed meanwhile needs no second read, since the success
  // callback calls loadStats with the filters as they are then.
  if (readingSettings_) return;
  readingSettings_ = true;
  // The threshold is needed by the catalogue figures, so the first figures wait for it.
  runInBackground(
      this,
      [&database = database_] {
        // Runs in the background, so it captures the database and not the controller, whose
        // members are written in the callbacks.
        Settings settings{.threshold = database.getLowStockThreshold(), .cashiers = {}};
        for (const User& user : database.getActiveCashiers()) settings.cashiers << user.name;
        return settings;
      },
      [this](const Settings& settings) {
        readingSettings_ = false;
        lowStockThreshold_ = settings.threshold;
        employeeNames_ = QStringList{kAll};
        // A cashier named like the "all" entry would stand for every employee.
        for (const QString& name : settings.cashiers) {
          if (name != kAll) employeeNames_ << name;
        }
        // Must be set before loadStats below, which would otherwise turn back to readSettings.
        ready_ = true;
        emit changed();
        loadStats();
      },
      [this](const BackgroundFailure& failure) {
        // ready_ stays false and the guard is lifted, so the next loadStats tries the settings
        // again.
        readingSettings_ = false;
        loading_ = false;
        emit changed();
        emit failed(errorTitle, reported(QStringLiteral("Reading the threshold and the cashiers"), failure));
      });
}

QDateTime DashboardController::periodStart(const QString& period, const QDateTime& now) {
  const QDate today = now.date();
  QDate first = today;
  if (period == QLatin1String("week")) {
    // dayOfWeek counts from Monday as 1 to Sunday as 7. On Wednesday 12 March 2025 it is 3, so 1 -
    // 3 = -2 days gives Monday 10 March; on a Monday nothing is subtracted. A period other than
    // "week" or "month" starts today.
    first = today.addDays(1 - today.dayOfWeek());
  } else if (period == QLatin1String("month")) {
    first = QDate(today.year(), today.month(), 1);
  }
  return firstMomentOf(first);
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
  // The first figures follow the threshold, read again when its first read failed.
  if (!ready_) {
    readSettings();
    return;
  }
  const QDateTime from = periodStart(selectedPeriod_, clock_());
  // No value stands for every employee; otherwise the sales are filtered by the name itself.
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
        // Stored together before a single `changed`, so listeners do not see new sales beside an
        // old catalogue.
        totalRevenue_ = figures.sales.takings;
        transactionCount_ = figures.sales.count;
        recentSales_ = figures.sales.recent;
        shopTimeZone_ = figures.sales.shopZone;
        productCount_ = figures.catalogue.products;
        lowStockCount_ = figures.catalogue.lowStock;
        loading_ = false;
        emit changed();
      },
      // The figures keep their previous values.
      [this](const BackgroundFailure& failure) {
        loading_ = false;
        emit changed();
        emit failed(errorTitle, reported(QStringLiteral("Loading the figures"), failure));
      });
}

}  // namespace zivora::app
