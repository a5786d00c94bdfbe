// The figures of one cash session, from which the cash expected in the drawer follows.
#pragma once

#include <vector>

#include "core/database/schema/tables/cash_movements_table.h"
#include "core/database/schema/tables/cash_sessions_table.h"

namespace zivora::app {

// Every amount is a whole number of centimes read as dinars: each money row is rounded to the
// centime before it is added, so the figures shown add up to the expected cash to the centime.
// A sale counts what it charged: its total, in which the goods its cart took back are already
// subtracted, less its discounts (loyalty points, reseller), plus what of those goods lowered the
// debts of the sales on credit they came from, and the value of the loyalty points they earned that
// their customer had spent since, kept back (no money went out for those parts). So a return
// never counts on its own: the till writes each one with the sale of its cart, which paid it.
struct CashSummary {
  CashSession session;
  // What the cash sales took, those that gave money back aside, and how many they are.
  double cashSales = 0;
  qint64 cashSalesCount = 0;
  double cardSales = 0;
  double creditSales = 0;
  // The cash handed back by the cash sales whose cart took back more than it sold.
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
  // − cash out: the float and every cash sale's amount received less its change, plus or minus
  // the rest. Card and credit sales stay out of the drawer. The one figure of the closing
  // dialog, the page, the stored `expected_cash` and the Z report.
  double expected() const;
};

}  // namespace zivora::app
