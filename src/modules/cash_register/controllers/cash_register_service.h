// This till's cash session: which one is open, opening and closing it, its movements and its figures.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "core/services/cash_session_refresh.h"
#include "modules/cash_register/repositories/cash_session_repository.h"
#include "modules/cash_register/repositories/cash_summary.h"
#include "modules/cash_register/repositories/cashier.h"

namespace zivora {

class DatabaseService;
class LocalStore;

namespace app {

// One permanent instance, the single writer of DatabaseService::activeCashSessionId, which every
// sale, return and payment copies into its row. The operations below reach the database and are
// made off the UI thread; they may be called from any thread. `current` changes only through
// them and is announced by `currentChanged` (queued to the UI thread's receivers).
class CashRegisterService : public QObject, public CashSessionRefresh {
  Q_OBJECT

 public:
  static inline const QString stationKey = QStringLiteral("cash_station_name");
  static inline const QString requiredKey = QStringLiteral("cash_register_required");
  static inline const QString defaultStation = QStringLiteral("Caisse 1");

  using Clock = std::function<QDateTime()>;
  // The signed-in user, none when nobody is signed in or the program has no sign-in; asked on
  // the UI thread only.
  using SignedInUser = std::function<std::optional<Cashier>()>;

  CashRegisterService(DatabaseService& database, LocalStore& store, SignedInUser signedInUser = {}, Clock clock = {},
                      QObject* parent = nullptr);

  // Starts reload() off the UI thread and returns; a failure is logged and changes nothing.
  void refresh() override;

  // Loads this station's open session into `current` and the active session id. With no
  // database open that is no session; any other failure keeps the previous state (so sales are
  // not left unstamped by a passing network fault) and reaches the caller.
  std::optional<CashSession> reload();
  // The station's open session, opened now with the float when it has none; it becomes `current`.
  CashSession open(double openingFloat, const std::optional<Cashier>& by);
  // Closes `current` (reloaded when empty) with its count; `current` is then empty until the next
  // reload or open. StateError("No open cash register") when there is no open session, or when
  // another till closed it meanwhile (then `current` is reloaded).
  CashSummary close(const std::optional<QString>& notes, double counted, double kept, const std::optional<Cashier>& by);
  // An open session is counted up to now plus one second.
  CashSummary summary(const CashSession& session) const;
  double suggestedFloat() const;
  // Records it in `current` (reloaded when empty) under the id of `movement`, a new one when none
  // is given (CashSessionRepository::addMovement); with no open session, does nothing. When
  // another till closed `current`, SaleRefused (ClosedCashSession), and `current` is reloaded.
  void addMovement(const QString& type, const QString& reason, double amount, const std::optional<Cashier>& by,
                   const std::optional<TakingId>& movement = std::nullopt);
  void deleteMovement(const QString& movementId);
  std::vector<CashSession> history() const;
  std::vector<CashSession> otherOpenTills() const;

  std::optional<CashSession> current() const;
  bool isOpen() const { return current().has_value(); }
  // UI thread: the open session was opened by another user than the signed-in one, who is not
  // "super_admin"; false without a signed-in user or without an opener's id.
  bool openedBySomeoneElse() const;
  // UI thread.
  std::optional<Cashier> signedInUser() const;

  // This till's station name, "Caisse 1" when none is stored, and whether selling needs an open
  // session (true when not stored).
  QString station() const;
  bool isRequired() const;
  static void setRequired(LocalStore& store, bool required);
  // Stored without blanks at both ends; blanks only store "Caisse 1". The caller reloads.
  static void setStation(LocalStore& store, const QString& name);

 signals:
  void currentChanged();

 private:
  void setCurrent(std::optional<CashSession> session);
  std::optional<CashSession> currentOrReloaded();
  // After another till closed `current`: reads it again; a failed read leaves that to the next load.
  void reloadAfterRefusal();
  QDateTime now() const;

  DatabaseService& database_;
  LocalStore& store_;
  CashSessionRepository sessions_;
  SignedInUser signedInUser_;
  Clock clock_;
  mutable std::mutex mutex_;
  std::optional<CashSession> current_;
};

}  // namespace app
}  // namespace zivora
