// The figures of one cash session, from which the cash expected in the drawer follows.
#pragma once

#include <vector>

#include "core/database/schema/tables/cash_movements_table.h"
#include "core/database/schema/tables/cash_sessions_table.h"

namespace zivora::app {

// Every amount is a whole number of centimes read as dinars: each money row is rounded to the
// centime before it is added, so the figures shown add up to the expected cash to the centime.
struct CashSummary {
  CashSession session;
  double cashSales = 0;
  qint64 cashSalesCount = 0;
  double cardSales = 0;
  double creditSales = 0;
  double refunds = 0;
  double debtCollections = 0;
  double rentalCash = 0;
  double orderCash = 0;
  // Oldest first.
  std::vector<CashMovement> movements;

  // Movements "in", and movements "out"; a movement of any other type counts in neither.
  double cashIn() const;
  double cashOut() const;
  // Opening float + cash sales − refunds + debt collections + rental cash + order cash + cash in
  // − cash out. Card and credit sales stay out of the drawer.
  double expected() const;
};

}  // namespace zivora::app
