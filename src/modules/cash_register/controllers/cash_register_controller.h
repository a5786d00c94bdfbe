// The cash register page's state and actions: this till's session with its figures, the other tills and the closed sessions.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/unsettled_takings.h"
#include "modules/cash_register/repositories/cash_summary.h"

namespace zivora {

class DatabaseService;

namespace app {

class CashRegisterService;
class CloseCount;

// Holds no widget. Everything that reaches the database runs off the UI thread; outcomes come
// back to the UI thread, to callbacks that do not run once their receiver is gone.
class CashRegisterController : public QObject {
  Q_OBJECT

 public:
  using Failed = std::function<void(const QString& failure)>;

  CashRegisterController(CashRegisterService& cashRegister, DatabaseService& database, QObject* parent = nullptr);

  // True from creation until a load has ended well; a failed load leaves it set.
  bool isLoading() const { return loading_; }
  // Whether a load has ended well, and what the screen says of the last load when it failed.
  bool hasLoaded() const { return loaded_; }
  const std::optional<QString>& loadError() const { return loadError_; }
  // This till's open session with its figures; none when no session is open.
  const std::optional<CashSummary>& summary() const { return summary_; }
  // The closed sessions among the 60 opened last on all tills, newest first.
  const std::vector<CashSession>& closedSessions() const { return closedSessions_; }
  // The sessions open on the other tills, by station.
  const std::vector<CashSession>& otherTills() const { return otherTills_; }
  // The tills connected to a shared database, this one included; empty on a local file.
  const QStringList& connectedStations() const { return connectedStations_; }
  QString station() const;

  // Reloads everything; only the newest load's result is kept. A failed load keeps what was read
  // before and is told through `failed`.
  void load();
  // The float suggested for an opening: what the last closing kept (0 when unknown).
  void suggestFloat(QObject* receiver, std::function<void(double)> done);
  // `failed` of an opening or a closing gets the reason in French.
  void open(double openingFloat, QObject* receiver, std::function<void()> done, Failed failed);
  // Closes this till's session with the count; `done` gets the closed session's summary.
  void close(const CloseCount& count, QObject* receiver, std::function<void(const CashSummary&)> done, Failed failed);
  static inline const QString movementTitle = QStringLiteral("Caisse");
  static inline const QString invalidMovementAmount =
      QStringLiteral("Montant invalide : saisissez un montant supérieur à 0. Aucun mouvement n’a été enregistré.");

  // A movement of "in" or "out", stored under `movementId`, which the dialog it was typed in keeps
  // from one attempt to the next: an amount that reads as none or not above 0 records nothing and
  // says so; an empty reason becomes "Entrée" or "Sortie". `settled` tells, while `receiver` (the
  // dialog) is alive, whether it was stored; the page then reloads. A failed write is shown; when
  // another till closed the session, the page reloads and `cashSessionClosed` asks for an opening.
  // A write whose outcome is unknown is said to be checked (isChecking), and the next attempt under
  // that id looks for it first.
  void addMovement(const QString& movementId, const QString& type, const QString& reasonText,
                   const QString& amountText, QObject* receiver, std::function<void(bool stored)> settled);
  bool isChecking(const QString& movementId) const { return unsettled_.checking(movementId); }
  // A movement of a session closed meanwhile is kept, said so, and the page reloads.
  void deleteMovement(const QString& movementId);
  // Reads this till's session again; `done` gets whether one is open, while `receiver` is alive.
  void reread(QObject* receiver, std::function<void(bool open)> done);
  // The figures of any session, an open one up to now; a failure is told through `failed`.
  void summaryOf(const CashSession& session, QObject* receiver, std::function<void(const CashSummary&)> done);

 signals:
  void changed();
  void cashSessionClosed();
  void failed(const QString& title, const QString& message);

 private:
  CashRegisterService& cashRegister_;
  DatabaseService& database_;
  bool loading_ = true;
  bool loaded_ = false;
  std::optional<QString> loadError_;
  quint64 loads_ = 0;
  std::optional<CashSummary> summary_;
  std::vector<CashSession> closedSessions_;
  std::vector<CashSession> otherTills_;
  QStringList connectedStations_;
  UnsettledTakings unsettled_;
};

}  // namespace app
}  // namespace zivora
