// Reads the money rows that belong to one cash session and adds them up into its CashSummary.
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "core/database/sql_value.h"
#include "modules/cash_register/repositories/cash_summary.h"

namespace zivora {

class AppDatabase;

namespace app {

// A row of the four money tables (sales, customer debt payments, rental and event-order payments)
// stamped with a session counts for that session only. A row stamped with none (a
// single till without sessions, or a row from before sessions) counts for every session whose
// window, from its opening to `windowEnd`, both included, covers its moment.
class CashSummaryReader {
 public:
  // `windowEnd`: the session's closing moment, or for an open session the moment of the call.
  static CashSummary read(const AppDatabase& database, const CashSession& session, const QDateTime& windowEnd);
  // An SQL condition that holds while the rows of `summary`'s session, its window ending at
  // `windowEnd` (an SQL expression of a moment), still give every figure of `summary`: each sum to
  // the centime, the cash sales' count, the movements in and out. The database adds them up as
  // read() does, for a write that it checks itself. Its placeholders are numbered after those
  // already in `params`, to which it appends their values.
  static QString givesFigures(const AppDatabase& database, const CashSummary& summary, const QString& windowEnd,
                              std::vector<SqlValue>& params);
};

}  // namespace app
}  // namespace zivora
