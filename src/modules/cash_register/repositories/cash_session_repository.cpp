#include "modules/cash_register/repositories/cash_session_repository.h"

#include <QUuid>

#include "core/database/app_database.h"
#include "core/database/atomic_writes.h"
#include "core/database/centimes.h"
#include "core/database/closed_cash_session.h"
#include "core/database/database_clock.h"
#include "core/database/database_service.h"
#include "core/database/numbered_parameter.h"
#include "core/database/row_operations.h"
#include "core/database/sequence_counter.h"
#include "core/database/settled_commit.h"
#include "core/database/sql_executor.h"
#include "core/database/stored_forms.h"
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

// The station still has no open session: an opening's insert checks it itself (sql::insertGuarded).
const QString kStationClosed =
    QStringLiteral("NOT EXISTS (SELECT 1 FROM cash_sessions WHERE station = incoming.station AND closed_at IS NULL)");

// How often a closing counts its drawer before the lock and finds under it that its rows changed
// meanwhile before it counts under the lock, where nothing changes them: takings that keep coming
// into its window cannot keep a drawer from closing.
constexpr int kCountsBeforeTheLock = 3;

// What an opening or a closing read before its lock no longer holds under it: it reads again.
struct ReadAgain {};

const Guard kReadAgain{[] { throw ReadAgain{}; }, {}};

// The station's open session, read whole, and the database's clock, in one statement: a session
// another till closes after it is given back as it stood, open, never as closed since.
struct StationState {
  std::optional<CashSession> openSession;
  std::optional<qint64> clock;
};

StationState stationState(const AppDatabase& database, const QString& station) {
  StationState state;
  const SqlValue stationName(station);
  const QString sql = QStringLiteral("SELECT %1 AS database_now, found.* FROM (SELECT 1 AS here) AS here LEFT JOIN "
                                     "(SELECT * FROM cash_sessions WHERE %2) AS found ON 1 = 1")
                          .arg(DatabaseClock::nowSql(database), kOpenOfStation);
  database.executor().run(sql, std::span(&stationName, 1), [&](const ResultRow& row) {
    if (!row.isNull(0)) state.clock = row.integer(0);
    if (!row.isNull(row.indexOf(u"id"))) state.openSession = database.cashSessions().map(row);
  });
  return state;
}

// A closing as counted: the session and its figures, counted up to the moment it is then stored at.
struct Counting {
  CashSession session;
  CashSummary summary;
};

// Counted up to the moment the closing would be stored at now, so that the report read later from
// the stored window finds the same rows. A taking without a session made after another closing in
// this same second was moved past that closing's span (ClosedCashSession): this closing then ends
// with it, not a second before the money it holds.
Counting count(const AppDatabase& database, const QString& sessionId, const QDateTime& at, const ShopTimeZone& shopZone) {
  const std::optional<CashSession> session = rows::byId(database, &AppDatabase::cashSessions, sessionId);
  if (!session || session->closedAt) throw StateError(CashSessionRepository::noOpenSession.toStdString());
  const QDateTime windowEnd = ClosedCashSession::freeClosingMoment(database, at, shopZone).value_or(at);
  return {*session, CashSummaryReader::read(database, *session, windowEnd)};
}

// The closing's one write, sent in its locked block: stored at the moment the database finds under
// the lock (ClosedCashSession::closingMomentSql, from `at`), only while the session is still open
// and, `checked`, while its rows up to that moment still give every figure counted. Another till's
// closing in this second moves the moment, not the figures, and costs no count again. `storedAt`
// is the moment stored, known once the block's trip is back; none when nothing was written.
void sendClosing(const AppDatabase& database, const Counting& counting, const QDateTime& at, const ShopTimeZone& shopZone,
                 bool checked, const CashSession& closed, const std::optional<QString>& notes,
                 std::optional<QDateTime>& storedAt) {
  std::vector<SqlValue> params{closed.id,           closed.closedBy ? SqlValue(*closed.closedBy) : SqlValue(),
                               *closed.expectedCash, *closed.countedCash,
                               *closed.difference,   *closed.keptForNext};
  QString set = QStringLiteral("closed_by = ?2, expected_cash = ?3, counted_cash = ?4, difference = ?5, "
                               "kept_for_next = ?6");
  if (notes) set += QStringLiteral(", notes = ") + bindNext(params, *notes);
  const QString moment = ClosedCashSession::closingMomentSql(at, shopZone, params);
  QString sql = QStringLiteral("UPDATE cash_sessions SET closed_at = moment.t, %1 FROM (SELECT %2 AS t) AS moment "
                               "WHERE cash_sessions.id = ?1 AND cash_sessions.closed_at IS NULL")
                    .arg(set, moment);
  if (checked) {
    sql += QStringLiteral(" AND ") +
           CashSummaryReader::givesFigures(database, counting.summary, QStringLiteral("moment.t"), params);
  }
  sql += QStringLiteral(" RETURNING closed_at");
  database.executor().sendReading(sql, params, [&storedAt, at](const ResultRow& row) {
    const qint64 seconds = row.integer(0);
    storedAt = seconds == storedSeconds(at) ? at : dateTimeFromStoredSeconds(seconds);
  });
}

// The session as the closing stores it, but for its moment.
CashSession closedAs(const CashSession& session, const CashSummary& summary, const std::optional<QString>& notes,
                     double counted, double kept, const std::optional<QString>& closedBy) {
  CashSession closed = session;
  const double expected = summary.expected();
  closed.closedBy = closedBy;
  closed.expectedCash = expected;
  closed.countedCash = counted;
  closed.difference = dinars(centimes(counted) - centimes(expected));
  closed.keptForNext = kept;
  if (notes) closed.notes = *notes;
  return closed;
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
  // Before the lock, the session's number, drawn only while the station has no open session and
  // the till's clock stands near the database's; under it, the insert checks that the station has
  // still none, in the block's one trip. Two tills sharing a station name and opening at the same
  // moment meet there: the second reads again, and finds the first one's session.
  const QString condition =
      QStringLiteral("NOT EXISTS (SELECT 1 FROM cash_sessions WHERE station = ?3 AND closed_at IS NULL) AND ") +
      DatabaseClock::nearSql(*database, QStringLiteral("?4"));
  const SqlValue params[] = {station, at};
  for (;;) {
    const std::optional<qint64> number = SequenceCounter::drawNumber(
        *database, QStringLiteral("cash_session"), QStringLiteral("SELECT MAX(number) FROM cash_sessions"), condition,
        params);
    if (!number) {
      const StationState state = stationState(*database, station);
      if (state.openSession) return *state.openSession;
      DatabaseClock::hold(at, state.clock);
      continue;  // the station's session closed meanwhile
    }
    const CashSession session{.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                              .number = *number,
                              .station = station,
                              .cashierId = idOf(by),
                              .openedAt = at,
                              .openedBy = nameOf(by),
                              .openingFloat = openingFloat};
    CashSessionsCompanion row = CashSessionsCompanion::insert(
        {.id = session.id, .number = session.number, .openedAt = at, .openingFloat = openingFloat});
    row.station = station;
    row.cashierId = session.cashierId;
    row.openedBy = session.openedBy;
    try {
      AtomicWrites::atomically(
          *database, [&] { sql::insertGuarded(*database, database->cashSessions(), row, kStationClosed, kReadAgain); });
      return session;
    } catch (const ReadAgain&) {
    }
  }
}

CashSummary CashSessionRepository::close(const QString& sessionId, const std::optional<QString>& notes, double counted,
                                         double kept, const std::optional<Cashier>& by, const QDateTime& at) const {
  const auto database = database_.db();
  const ShopTimeZone shopZone = database_.shopTimeZone();
  // Counted before the lock; under it, the closing is written in the block's one trip, checked by
  // the database itself against what was counted.
  for (int attempt = 1;; ++attempt) {
    const bool countUnderTheLock = attempt > kCountsBeforeTheLock;
    std::optional<Counting> counting;
    CashSession closed;
    std::optional<QDateTime> storedAt;
    const auto write = [&] {
      closed = closedAs(counting->session, counting->summary, notes, counted, kept, nameOf(by));
      sendClosing(*database, *counting, at, shopZone, !countUnderTheLock, closed, notes, storedAt);
    };
    if (!countUnderTheLock) counting = count(*database, sessionId, at, shopZone);
    AtomicWrites::atomically(*database, [&] {
      if (countUnderTheLock) counting = count(*database, sessionId, at, shopZone);
      write();
    });
    if (storedAt) {
      closed.closedAt = storedAt;
      CashSummary summary = counting->summary;
      summary.session = std::move(closed);
      return summary;
    }
    // Another till closed the session (the next count says so), or took money into it.
  }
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
