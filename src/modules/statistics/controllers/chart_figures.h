// What the statistics charts draw of one period, grouped by the database so that no sale or line is loaded.
#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

namespace zivora::app {

// The amount of one group of rows: an expense type, a payment method.
struct GroupAmount {
  QString key;
  double amount = 0;

  bool operator==(const GroupAmount&) const = default;
};

// A product's sales over the period, at the counter and online.
struct ProductSales {
  QString name;
  qint64 quantity = 0;
  double amount = 0;

  bool operator==(const ProductSales&) const = default;
};

struct ChartFigures {
  enum Series { Counter, Online, Rentals, Events, SeriesCount };

  // Dinars per revenue bar (see RevenueBuckets) and series; refunds and kept deposits are not drawn.
  std::vector<std::array<double, SeriesCount>> revenue;
  bool hasEventPayments = false;
  // Counter sales by local hour of the day.
  std::array<double, 24> byHour{};
  // Counter sales, online orders and rental payments by local weekday, Monday first.
  std::array<double, 7> byWeekday{};
  // Expenses of every type by type, and counter sales by payment method, each group where its newest row
  // comes in a list of the newest first.
  std::vector<GroupAmount> spending;
  std::vector<GroupAmount> payments;
  // The best sellers, counter lines and online lines added up by exact name (see bestSellers).
  std::vector<ProductSales> topProducts;
};

}  // namespace zivora::app
