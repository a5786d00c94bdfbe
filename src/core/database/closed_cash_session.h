// Whether a money row counts in a cash session that is already closed, whose figures must then stay as they were counted.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "core/database/shop_time_zone.h"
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

  // How far past the closed spans a moment may be moved: a closing in the same second, or clocks a
  // few seconds apart. A span that reaches further was stamped by a clock running ahead (or this
  // one runs behind), and moving past it would take a taking minutes or years from when it was
  // made, and into whatever drawer counts that moment.
  static constexpr qint64 kMostMovedSeconds = 5;

  // The moment to store on a new money row, inside its writer's locked block: `now` for a row
  // stamped with a session (its insert guarded as above), and for a row stamped with none, the
  // first moment from `now` on that no closed session's span covers. Moments are kept to the
  // second and a till's clock may run behind another's: without it, a row written after a
  // closing could still fall inside the closed span and change a drawer already counted. When no
  // such moment lies within kMostMovedSeconds and the shop's day of `now` (up to the first moment
  // of the next date in `shopZone`, DatabaseService::shopTimeZone), SaleRefused (ClosingAhead): the
  // taking is neither stored at a moment far from when it was made nor counted in a drawer
  // already counted; stamped with a session of this till's own, it goes through.
  static QDateTime takingMoment(const AppDatabase& database, const std::optional<QString>& sessionId,
                                const QDateTime& now, const ShopTimeZone& shopZone);
  // The first moment from `from` on, within kMostMovedSeconds and the shop's day of `from`, that no
  // closed session's span covers; none when there is none.
  static std::optional<QDateTime> firstMomentOutsideClosedSpans(const AppDatabase& database, const QDateTime& from,
                                                                const ShopTimeZone& shopZone);
  // The moment to store on a closing made at `at`: the first moment from `at` on outside the closed
  // spans (a taking moved past another closing in this second is then counted in this one), none
  // when none lies within kMostMovedSeconds (the closing is then stored at `at`). ClockApart when
  // `at` stands far from the database's clock (DatabaseClock), read with it.
  static std::optional<QDateTime> freeClosingMoment(const AppDatabase& database, const QDateTime& at,
                                                    const ShopTimeZone& shopZone);

  // The same moment found by the database itself, as the closing's write runs under its lock: an SQL
  // expression whose placeholders are numbered after those already in `params`, to which it appends
  // their values. Another closing in that second since the till counted moves this one past itself.
  static QString closingMomentSql(const QDateTime& at, const ShopTimeZone& shopZone, std::vector<SqlValue>& params);

  // The same rule for a row that an insert checks itself (sql::insertGuarded): true for a row
  // stamped with a session, and for one stamped with none whose `momentColumn` no closed span
  // covers. Where it fails, takingMoment gives the moment to insert it with.
  static QString unstampedOutsideClosedSpans(const QString& momentColumn);
};

}  // namespace zivora
