// Whether a money row counts in a cash session that is already closed, whose figures must then stay as they were counted.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace zivora {

class AppDatabase;

class ClosedCashSession {
 public:
  // A row stamped with a session counts in that session only; a row stamped with none counts,
  // by its moment, in every session whose opening-to-closing window covers it.
  static bool holds(const AppDatabase& database, const std::optional<QString>& sessionId, const QDateTime& moment);

  // For every write that stamps a new row with this till's session (a sale, a return, a payment,
  // a cash movement), inside its locked block and before it writes: a till keeps its session in
  // memory, and once another till closed it, what this till stamps with it would change a drawer
  // already counted. Throws SaleRefused (ClosedCashSession) then; no session, nothing to check.
  static void refuseStamping(const AppDatabase& database, const std::optional<QString>& sessionId);
};

}  // namespace zivora
