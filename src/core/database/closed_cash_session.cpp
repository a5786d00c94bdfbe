#include "core/database/closed_cash_session.h"

#include <algorithm>

#include "core/database/app_database.h"
#include "core/database/database_clock.h"
#include "core/database/numbered_parameter.h"
#include "core/database/sale_refused.h"
#include "core/database/shop_time_zone.h"
#include "core/database/stored_forms.h"

namespace zivora {

namespace {

// The closed sessions whose span covers the moment `moment` (an SQL expression).
QString closedSpansCovering(const QString& moment) {
  return QStringLiteral(
             "SELECT 1 FROM cash_sessions WHERE closed_at IS NOT NULL AND opened_at <= %1 AND closed_at >= %1")
      .arg(moment);
}

// The first moment from `from` on, up to `last` (placeholders), that no closed span covers; NULL
// when there is none. The spans are whole seconds, both ends included: the first free moment is
// `from` itself or the second after some closing, whichever comes first of those that no span
// covers (spans of several stations may overlap one another).
QString firstMomentSql(const QString& from, const QString& last) {
  return QStringLiteral("SELECT MIN(t) FROM (SELECT %1 AS t UNION ALL SELECT closed_at + 1 FROM cash_sessions "
                        "WHERE closed_at >= %1 AND closed_at < %2) AS candidates WHERE NOT EXISTS (")
             .arg(from, last) +
         closedSpansCovering(QStringLiteral("candidates.t")) + QStringLiteral(")");
}

const QString& firstMomentSql() {
  static const QString sql = firstMomentSql(QStringLiteral("?1"), QStringLiteral("?2"));
  return sql;
}

// The last moment a taking or a closing made at `from` may be moved to: a few seconds on, and
// never into the shop's next day, whose figures and ticket numbers are another day's.
QDateTime lastMovedMoment(const QDateTime& from, const ShopTimeZone& shopZone) {
  return std::min(from.addSecs(ClosedCashSession::kMostMovedSeconds), shopZone.nextDateAfter(from).addSecs(-1));
}

// firstMomentSql's answer in column `index`: `from` itself when it is free, none when nothing is.
std::optional<QDateTime> readMoment(const ResultRow& row, int index, const QDateTime& from) {
  if (row.isNull(index)) return std::nullopt;
  const qint64 seconds = row.integer(index);
  return seconds == storedSeconds(from) ? from : dateTimeFromStoredSeconds(seconds);
}

}  // namespace

bool ClosedCashSession::holds(const AppDatabase& database, const std::optional<QString>& sessionId,
                              const QDateTime& moment) {
  bool found = false;
  const auto mark = [&](const ResultRow&) { found = true; };
  if (sessionId) {
    const SqlValue id(*sessionId);
    database.executor().run(QStringLiteral("SELECT 1 FROM cash_sessions WHERE id = ? AND closed_at IS NOT NULL"),
                            std::span(&id, 1), mark);
  } else {
    static const QString covering = closedSpansCovering(QStringLiteral("?1")) + QStringLiteral(" LIMIT 1");
    const SqlValue at(moment);
    database.executor().run(covering, std::span(&at, 1), mark);
  }
  return found;
}

QString ClosedCashSession::stampedSessionOpen(const QString& sessionColumn) {
  return QStringLiteral("NOT EXISTS (SELECT 1 FROM cash_sessions WHERE id = incoming.%1 AND closed_at IS NOT NULL)")
      .arg(sessionColumn);
}

Guard ClosedCashSession::stampingRefused() {
  return Guard{[] { throw SaleRefused(SaleRefused::Reason::ClosedCashSession); }, {}};
}

QDateTime ClosedCashSession::takingMoment(const AppDatabase& database, const std::optional<QString>& sessionId,
                                          const QDateTime& now, const ShopTimeZone& shopZone) {
  if (sessionId) return now;
  const std::optional<QDateTime> moment = firstMomentOutsideClosedSpans(database, now, shopZone);
  if (!moment) throw SaleRefused(SaleRefused::Reason::ClosingAhead);
  return *moment;
}

std::optional<QDateTime> ClosedCashSession::firstMomentOutsideClosedSpans(const AppDatabase& database,
                                                                          const QDateTime& from,
                                                                          const ShopTimeZone& shopZone) {
  std::optional<QDateTime> moment;
  const SqlValue params[] = {from, lastMovedMoment(from, shopZone)};
  database.executor().run(firstMomentSql(), params, [&](const ResultRow& row) { moment = readMoment(row, 0, from); });
  return moment;
}

std::optional<QDateTime> ClosedCashSession::freeClosingMoment(const AppDatabase& database, const QDateTime& at,
                                                              const ShopTimeZone& shopZone) {
  std::optional<qint64> clock;
  std::optional<QDateTime> moment;
  const SqlValue params[] = {at, lastMovedMoment(at, shopZone)};
  const QString sql = QStringLiteral("SELECT %1, (%2)").arg(DatabaseClock::nowSql(database), firstMomentSql());
  database.executor().run(sql, params, [&](const ResultRow& row) {
    if (!row.isNull(0)) clock = row.integer(0);
    moment = readMoment(row, 1, at);
  });
  DatabaseClock::hold(at, clock);
  return moment;
}

QString ClosedCashSession::closingMomentSql(const QDateTime& at, const ShopTimeZone& shopZone,
                                           std::vector<SqlValue>& params) {
  const QString from = bindNext(params, at);
  const QString last = bindNext(params, lastMovedMoment(at, shopZone));
  return QStringLiteral("COALESCE((%1), %2)").arg(firstMomentSql(from, last), from);
}

QString ClosedCashSession::unstampedOutsideClosedSpans(const QString& momentColumn) {
  return QStringLiteral("(incoming.cash_session_id IS NOT NULL OR NOT EXISTS (") +
         closedSpansCovering(QStringLiteral("incoming.") + momentColumn) + QStringLiteral("))");
}

}  // namespace zivora
