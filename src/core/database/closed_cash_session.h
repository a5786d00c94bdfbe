// Whether a money row counts in a cash session that is already closed, whose figures must then stay as they were counted.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/database/sql_executor.h"

namespace zivora {

class AppDatabase;

class ClosedCashSession {
 public:
  // A row stamped with a session counts in that session only; a row stamped with none counts,
  // by its moment, in every session whose opening-to-closing span covers it, both ends included.
  static bool holds(const AppDatabase& database, const std::optional<QString>& sessionId, const QDateTime& moment);

  // Every write that stamps a new row with this till's session (a sale, a return, a payment, a
  // cash movement) inserts it guarded (sql::insertGuarded) by this condition on the row's column
  // `sessionColumn`, with this refusal (SaleRefused, ClosedCashSession): a till keeps its session
  // in memory, and once another till closed it, what this till stamps with it would change a
  // drawer already counted. The insert checks it itself, so the block reads nothing for it. A row
  // stamped with none passes.
  static QString stampedSessionOpen(const QString& sessionColumn);
  static Guard stampingRefused();

  // The moment to store on a new money row, inside its writer's locked block: `now` for a row
  // stamped with a session (its insert guarded as above), and for a row stamped with none, the
  // first moment from `now` on that no closed session's span covers. Moments are kept to the
  // second and a till's clock may run behind another's: without it, a row written after a
  // closing could still fall inside the closed span and change a drawer already counted.
  static QDateTime takingMoment(const AppDatabase& database, const std::optional<QString>& sessionId,
                                const QDateTime& now);
  static QDateTime firstMomentOutsideClosedSpans(const AppDatabase& database, const QDateTime& from);

  // The same rule for a row that an insert checks itself (sql::insertGuarded): true for a row
  // stamped with a session, and for one stamped with none whose `momentColumn` no closed span
  // covers. Where it fails, firstMomentOutsideClosedSpans gives the moment to insert it with.
  static QString unstampedOutsideClosedSpans(const QString& momentColumn);
};

}  // namespace zivora
