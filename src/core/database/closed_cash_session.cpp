#include "core/database/closed_cash_session.h"

#include "core/database/app_database.h"
#include "core/database/sale_refused.h"
#include "core/database/stored_forms.h"

namespace zivora {

namespace {

// The closed sessions whose span covers the moment `moment` (an SQL expression).
QString closedSpansCovering(const QString& moment) {
  return QStringLiteral(
             "SELECT 1 FROM cash_sessions WHERE closed_at IS NOT NULL AND opened_at <= %1 AND closed_at >= %1")
      .arg(moment);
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
                                          const QDateTime& now) {
  return sessionId ? now : firstMomentOutsideClosedSpans(database, now);
}

QDateTime ClosedCashSession::firstMomentOutsideClosedSpans(const AppDatabase& database, const QDateTime& from) {
  // The spans are whole seconds, both ends included: the first free moment is `from` itself or the
  // second after some closing, whichever comes first of those that no span covers (spans of
  // several stations may overlap one another).
  static const QString first =
      QStringLiteral("SELECT MIN(t) FROM (SELECT ?1 AS t UNION ALL SELECT closed_at + 1 FROM cash_sessions "
                     "WHERE closed_at >= ?1) AS candidates WHERE NOT EXISTS (") +
      closedSpansCovering(QStringLiteral("candidates.t")) + QStringLiteral(")");
  const SqlValue at(from);
  qint64 seconds = storedSeconds(from);
  database.executor().run(first, std::span(&at, 1), [&](const ResultRow& row) {
    if (!row.isNull(0)) seconds = row.integer(0);
  });
  return seconds == storedSeconds(from) ? from : dateTimeFromStoredSeconds(seconds);
}

QString ClosedCashSession::unstampedOutsideClosedSpans(const QString& momentColumn) {
  return QStringLiteral("(incoming.cash_session_id IS NOT NULL OR NOT EXISTS (") +
         closedSpansCovering(QStringLiteral("incoming.") + momentColumn) + QStringLiteral("))");
}

}  // namespace zivora
