#include "modules/cash_register/repositories/cash_session_repository.h"

#include <QUuid>

#include "core/database/app_database.h"
#include "core/database/atomic_writes.h"
#include "core/database/centimes.h"
#include "core/database/closed_cash_session.h"
#include "core/database/database_clock.h"
#include "core/database/database_service.h"
#include "core/database/row_operations.h"
#include "core/database/sequence_counter.h"
#include "core/database/settled_commit.h"
#include "core/database/table_statements.h"
#include "core/utils/state_error.h"
#include "modules/cash_register/repositories/cash_summary_reader.h"

namespace zivora::app {

namespace {

constexpr int kHistoryLength = 60;

// Of one station's sessions (its name a bound parameter), the most recently opened one still open.
const QString kOpenOfStation = QStringLiteral("station = ? AND closed_at IS NULL ORDER BY opened_at DESC LIMIT 1");

std::optional<QString> idOf(const std::optional<Cashier>& by) {
  return by && !by->id.isEmpty() ? std::optional(by->id) : std::nullopt;
}

std::optional<QString> nameOf(const std::optional<Cashier>& by) {
  return by && !by->name.isEmpty() ? std::optional(by->name) : std::nullopt;
}

qint64 highestNumber(const AppDatabase& database) {
  qint64 highest = 0;
  database.executor().run(QStringLiteral("SELECT MAX(number) FROM cash_sessions"), {}, [&](const ResultRow& row) {
    if (!row.isNull(0)) highest = row.integer(0);
  });
  return highest;
}

}  // namespace

CashSessionRepository::CashSessionRepository(DatabaseService& database) : database_(database) {}

std::optional<CashSession> CashSessionRepository::openSessionOf(const QString& station) const {
  const auto database = database_.db();
  return sql::selectOne(*database, database->cashSessions(), QStringLiteral("WHERE ") + kOpenOfStation, {station});
}

CashSession CashSessionRepository::open(const QString& station, const std::optional<Cashier>& by, double openingFloat,
                                        const QDateTime& at) const {
  const auto database = database_.db();
  return AtomicWrites::atomically(*database, [&] {
    // Two tills sharing a station name and opening at the same moment meet here one after the
    // other: the second finds the first one's session. The database's clock comes with it.
    std::optional<QString> existing;
    std::optional<qint64> clock;
    const SqlValue stationName(station);
    database->executor().run(QStringLiteral("SELECT %1, (SELECT id FROM cash_sessions WHERE %2)")
                                 .arg(DatabaseClock::nowSql(*database), kOpenOfStation),
                             std::span(&stationName, 1), [&](const ResultRow& row) {
                               if (!row.isNull(0)) clock = row.integer(0);
                               if (!row.isNull(1)) existing = row.text(1);
                             });
    if (existing) return rows::byId(*database, &AppDatabase::cashSessions, *existing).value();
    DatabaseClock::hold(at, clock);
    const qint64 number = SequenceCounter::nextNumber(*database, QStringLiteral("cash_session"),
                                                      [&] { return highestNumber(*database); });
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    CashSessionsCompanion row = CashSessionsCompanion::insert(
        {.id = id, .number = number, .openedAt = at, .openingFloat = openingFloat});
    row.station = station;
    row.cashierId = idOf(by);
    row.openedBy = nameOf(by);
    sql::insert(*database, database->cashSessions(), row);
    return rows::byId(*database, &AppDatabase::cashSessions, id).value();
  });
}

CashSummary CashSessionRepository::close(const QString& sessionId, const std::optional<QString>& notes, double counted,
                                         double kept, const std::optional<Cashier>& by, const QDateTime& at) const {
  const auto database = database_.db();
  return AtomicWrites::atomically(*database, [&] {
    const std::optional<CashSession> session = rows::byId(*database, &AppDatabase::cashSessions, sessionId);
    if (!session || session->closedAt) throw StateError(noOpenSession.toStdString());
    // Counted up to the very moment stored as the closing, so that the report read later from
    // the stored window finds the same rows. A taking without a session made after another
    // closing in this same second was moved past that closing's span (ClosedCashSession): this
    // closing then ends with it, not a second before the money it holds.
    const QDateTime closedAt = ClosedCashSession::closingMoment(*database, at);
    const CashSummary counting = CashSummaryReader::read(*database, *session, closedAt);
    const double expected = counting.expected();
    CashSessionsCompanion closing;
    closing.closedAt = closedAt;
    closing.closedBy = nameOf(by);
    closing.expectedCash = expected;
    closing.countedCash = counted;
    closing.difference = dinars(centimes(counted) - centimes(expected));
    closing.keptForNext = kept;
    if (notes) closing.notes = *notes;
    if (sql::update(*database, database->cashSessions(), closing, QStringLiteral("id = ? AND closed_at IS NULL"),
                    {sessionId}) != 1) {
      throw StateError(noOpenSession.toStdString());
    }
    CashSummary closed = counting;
    closed.session = rows::byId(*database, &AppDatabase::cashSessions, sessionId).value();
    return closed;
  });
}

CashSummary CashSessionRepository::summary(const CashSession& session, const QDateTime& openWindowEnd) const {
  return CashSummaryReader::read(*database_.db(), session, session.closedAt.value_or(openWindowEnd));
}

double CashSessionRepository::suggestedFloat(const QString& station) const {
  const auto database = database_.db();
  const std::optional<CashSession> last = sql::selectOne(
      *database, database->cashSessions(),
      QStringLiteral("WHERE closed_at IS NOT NULL ORDER BY CASE WHEN station = ? THEN 0 ELSE 1 END, closed_at DESC "
                     "LIMIT 1"),
      {station});
  return last ? last->keptForNext.value_or(0) : 0;
}

std::vector<CashSession> CashSessionRepository::history() const {
  const auto database = database_.db();
  return sql::select(*database, database->cashSessions(), QStringLiteral("ORDER BY opened_at DESC LIMIT ?"),
                     {qint64(kHistoryLength)});
}

std::vector<CashSession> CashSessionRepository::otherOpenTills(const QString& station) const {
  const auto database = database_.db();
  return sql::select(*database, database->cashSessions(),
                     QStringLiteral("WHERE closed_at IS NULL AND station <> ? ORDER BY station"), {station});
}

void CashSessionRepository::addMovement(const TakingId& movement, const QString& sessionId, const QString& type,
                                        const QString& reason, double amount, const std::optional<Cashier>& by,
                                        const QDateTime& at) const {
  const auto database = database_.db();
  SettledCommit::once(*database, "cash_movements", movement, [&] {
    CashMovementsCompanion row = CashMovementsCompanion::insert({.id = movement.id,
                                                                 .sessionId = sessionId,
                                                                 .type = type,
                                                                 .amount = amount,
                                                                 .reason = reason,
                                                                 .createdAt = at});
    row.createdBy = nameOf(by);
    sql::insertGuarded(*database, database->cashMovements(), row,
                       ClosedCashSession::stampedSessionOpen(QStringLiteral("session_id")),
                       ClosedCashSession::stampingRefused());
  });
}

void CashSessionRepository::deleteMovement(const QString& movementId) const {
  const auto database = database_.db();
  AtomicWrites::atomically(*database, [&] {
    const std::optional<CashMovement> movement = rows::byId(*database, &AppDatabase::cashMovements, movementId);
    if (!movement) return;
    if (ClosedCashSession::holds(*database, movement->sessionId, movement->createdAt)) {
      throw StateError(noOpenSession.toStdString());
    }
    rows::remove(*database, &AppDatabase::cashMovements, movementId);
  });
}

}  // namespace zivora::app
