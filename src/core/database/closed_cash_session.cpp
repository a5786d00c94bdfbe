#include "core/database/closed_cash_session.h"

#include "core/database/app_database.h"
#include "core/database/sale_refused.h"

namespace zivora {

bool ClosedCashSession::holds(const AppDatabase& database, const std::optional<QString>& sessionId,
                              const QDateTime& moment) {
  bool found = false;
  const auto mark = [&](const ResultRow&) { found = true; };
  if (sessionId) {
    const SqlValue id(*sessionId);
    database.executor().run(QStringLiteral("SELECT 1 FROM cash_sessions WHERE id = ? AND closed_at IS NOT NULL"),
                            std::span(&id, 1), mark);
  } else {
    const SqlValue params[] = {moment, moment};
    database.executor().run(QStringLiteral("SELECT 1 FROM cash_sessions WHERE closed_at IS NOT NULL "
                                           "AND opened_at <= ? AND closed_at >= ? LIMIT 1"),
                            params, mark);
  }
  return found;
}

void ClosedCashSession::refuseStamping(const AppDatabase& database, const std::optional<QString>& sessionId) {
  if (sessionId && holds(database, sessionId, QDateTime())) throw SaleRefused(SaleRefused::Reason::ClosedCashSession);
}

}  // namespace zivora
