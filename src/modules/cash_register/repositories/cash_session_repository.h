// The cash sessions of the tills and their manual movements: finding, opening, closing and counting them.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "core/database/taking_id.h"
#include "modules/cash_register/repositories/cashier.h"
#include "modules/cash_register/repositories/cash_summary.h"

namespace zivora {

class DatabaseService;

namespace app {

// Stateless: every call takes the open database at that moment and throws
// StateError("Database not initialized") while none is open. Opening, closing and movements each
// write in one locked block (AtomicWrites), so two tills never open two sessions for one station,
// never close one session twice and never store a count that the drawer's money rows no longer
// give. An opening and a closing read before their block and hold the lock for the block's one
// trip only, the database itself checking there that what they read still holds (else they read
// again): the other tills' sales wait for the lock no longer than for a sale's.
class CashSessionRepository {
 public:
  static inline const QString noOpenSession = QStringLiteral("No open cash register");

  explicit CashSessionRepository(DatabaseService& database);

  // The station's most recently opened session that is still open.
  std::optional<CashSession> openSessionOf(const QString& station) const;
  // The station's open session when it has one; else a new one numbered from the shared counter
  // (never below the highest number stored; a number drawn by an opening that then finds another
  // till's session of the station stays unused), opened `at` by `by` with that float. ClockApart,
  // writing nothing, when `at` stands far from the database's clock (DatabaseClock).
  CashSession open(const QString& station, const std::optional<Cashier>& by, double openingFloat,
                   const QDateTime& at) const;
  // Closes the session if it is still open: the summary counted up to `at` (or, when a closed
  // session's span covers `at`, up to the first moment after it, a few seconds on at most), the
  // expected cash, the count, the difference and the kept amount written with it; an empty `notes`
  // keeps the stored notes. Throws StateError(noOpenSession), writing nothing, when the session is
  // not open; ClockApart when `at` stands far from the database's clock (DatabaseClock).
  CashSummary close(const QString& sessionId, const std::optional<QString>& notes, double counted, double kept,
                    const std::optional<Cashier>& by, const QDateTime& at) const;
  // The session's figures, an open one counted up to `openWindowEnd`.
  CashSummary summary(const CashSession& session, const QDateTime& openWindowEnd) const;

  // The kept amount of the station's last closing; without one, of the last closing of any till;
  // 0 when there is none.
  double suggestedFloat(const QString& station) const;
  // The 60 sessions of all tills opened last, newest first, open ones included.
  std::vector<CashSession> history() const;
  // The open sessions of the other stations, by station.
  std::vector<CashSession> otherOpenTills(const QString& station) const;

  // Stored under the movement's id and settled by it (SettledCommit): an attempt whose outcome
  // was unknown is looked for first and not written again when found. Throws SaleRefused
  // (ClosedCashSession), writing nothing, when another till closed the session.
  void addMovement(const TakingId& movement, const QString& sessionId, const QString& type, const QString& reason,
                   double amount, const std::optional<Cashier>& by, const QDateTime& at) const;
  // A movement of a closed session stays as it was counted: StateError(noOpenSession). An
  // unknown id changes nothing.
  void deleteMovement(const QString& movementId) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
