// The business of one period, summed once per load: what the statistics screen shows and compares.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

#include "core/utils/period.h"
#include "modules/statistics/controllers/chart_figures.h"
#include "platform_client/models/store_order.h"

namespace zivora::app {

// Immutable once loaded. Amounts are dinars, each summed as whole centimes.
struct PeriodFigures {
  explicit PeriodFigures(Period of) : period(std::move(of)) {}

  Period period;
  // Every sale of the period, on credit included.
  qint64 salesCount = 0;
  double counterGross = 0;
  // The sales' discounts, those paid with points included.
  double discounts = 0;
  // Returns that gave money back; exchanges leave the revenue alone.
  double refundsTotal = 0;
  // The delivered online orders updated in the period; none when the platform could not say.
  std::optional<std::vector<StoreOrder>> onlineOrders;
  // The platform was asked for them and failed, as opposed to no linked account allowed to view them.
  bool onlineFailed = false;
  qint64 rentalPaymentCount = 0;
  double rentalPayments = 0;
  // Deposits kept on the rentals returned in the period.
  double keptDeposits = 0;
  double eventPayments = 0;
  double salaries = 0;
  double advances = 0;
  // Every expense that is neither a salary nor an advance, whatever its category.
  double otherExpenses = 0;
  ChartFigures charts;

  double counterRevenue() const { return counterGross - refundsTotal; }
  double onlineRevenue() const;
  double rentalRevenue() const { return rentalPayments + keptDeposits; }
  double eventRevenue() const { return eventPayments; }
  double revenue() const { return counterRevenue() + onlineRevenue() + rentalRevenue() + eventRevenue(); }
  // Counter and online takings per sale or order; 0 without either.
  double averageBasket() const;
  double dailyAverage() const { return revenue() / period.days(); }
  double totalExpenses() const { return otherExpenses + salaries + advances; }
  double netRevenue() const { return revenue() - totalExpenses(); }
  // Percent of the revenue kept; 0 unless the revenue is above 0.
  double margin() const;
};

}  // namespace zivora::app
