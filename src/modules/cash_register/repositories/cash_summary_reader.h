// Reads the money rows that belong to one cash session and adds them up into its CashSummary.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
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
  // What a summary was counted from: of each table read (the four above and the movements), how
  // many rows and the plain sum of their amounts.
  struct CountedRows {
    struct Table {
      qint64 rows = 0;
      double amount = 0;
    };
    std::array<Table, 5> tables{};
  };

  // `windowEnd`: the session's closing moment, or for an open session the moment of the call.
  static CashSummary read(const AppDatabase& database, const CashSession& session, const QDateTime& windowEnd);
  static CashSummary read(const AppDatabase& database, const CashSession& session, const QDateTime& windowEnd,
                          CountedRows& counted);
  // An SQL condition that holds while the session's rows up to `windowEnd` are still those
  // `counted` (as many in each table, their amounts adding up to the same within a thousandth of a
  // dinar), for a write that the database checks itself; its "?" placeholders take the values it
  // appends to `params`, in order.
  static QString unchanged(const CashSession& session, const QDateTime& windowEnd, const CountedRows& counted,
                           std::vector<SqlValue>& params);
};

}  // namespace app
}  // namespace zivora
