// One rental as every screen reads it: the rental with its items and payments, and what follows from them at a given moment.
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "core/database/schema/tables/rental_items_table.h"
#include "core/database/schema/tables/rental_payments_table.h"
#include "core/database/schema/tables/rentals_table.h"

namespace zivora::app {

// Never changed once read; the payments by time of payment. Sums are made in centimes. Days are
// counted between calendar dates, so a clock change does not move them.
struct RentalView {
  Rental rental;
  std::vector<RentalItem> items;
  std::vector<RentalPayment> payments;

  double paid() const;
  // The price and the applied late fee, minus what was paid, never below 0.
  double balance() const;
  // "Chaise, 12 × Table": an item of quantity below 2 by its name alone.
  QString itemsLabel() const;
  // Reserved or with the customer.
  bool isOpen() const;
  // Whole days from the due date to the return date, or to `now` while open; never below 0.
  int lateDays(const QDateTime& now) const;
  bool isLate(const QDateTime& now) const;
  bool dueToday(const QDateTime& now) const;
  // Reserved, and its start date has come.
  bool toHandOver(const QDateTime& now) const;
  bool needsAttention(const QDateTime& now) const;
  // The agreed fee per day (0 when none) times the late days, unrounded.
  double suggestedLateFee(const QDateTime& now) const;
};

}  // namespace zivora::app
