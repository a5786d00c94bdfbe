/*
 * Reads the cash register page's state and carries out its actions by handing work to
 * runInBackground. The work uses the service, the database and values copied beforehand, while the
 * controller's own members are changed only in the outcome callbacks or before the work starts.
 * Storing or deleting a movement ends in load(), which replaces the state and emits changed();
 * opening, closing and reread() leave the state alone, so their caller decides what follows.
 * Failures are logged in the storage's words and shown to the cashier in French.
 */
#include "modules/cash_register/controllers/cash_register_controller.h"

#include <QDebug>
#include <QPointer>

#include "core/database/clock_apart.h"
#include "core/database/database_service.h"
#include "core/database/sale_refused.h"
#include "core/utils/amount_parser.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "core/utils/state_error.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/cash_register/controllers/close_count.h"
#include "modules/cash_register/repositories/cash_session_repository.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

// Carries everything one load reads from the background work to the UI thread, where it is taken
// over in one go, so the page does not mix the results of two loads.
struct Loaded {
  std::optional<CashSummary> summary;
  std::vector<CashSession> history;
  std::vector<CashSession> otherTills;
  QStringList connectedStations;
};

// noquote() leaves out the quotes and escapes QDebug puts around a QString. Both texts go to a
// single arg() call, so a "%1" inside the failure is not taken for a placeholder.
void logFailure(const QString& what, const QString& failure) {
  qWarning().noquote() << QStringLiteral("[CASH] %1 failed: %2").arg(what, clippedText(failure));
}

// The engine's words go to the log under what failed; what the screen says of it.
QString reported(const QString& what, const BackgroundFailure& failure) {
  return failure.screenText(QStringLiteral("[CASH] %1 failed").arg(what));
}

// Why an opening or a closing was not written, in the words the cashier reads: the storage's own
// texts are English and stay in the log.
QString reasonOf(const BackgroundFailure& failure) {
  if (const std::optional<ClockApart> apart = failure.as<ClockApart>()) return apart->message();
  if (const std::optional<StateError> state = failure.as<StateError>()) {
    // Only the text tells a missing session from the other state errors, so it must be compared
    // with the repository's own constant. Every other StateError is told as a database that is not
    // open.
    if (QString::fromUtf8(state->what()) == CashSessionRepository::noOpenSession) {
      return QStringLiteral("aucune caisse n’est ouverte sur ce poste (elle a peut-être déjà été clôturée).");
    }
    return QStringLiteral("la base de données n’est pas ouverte.");
  }
  return QStringLiteral("la base de données n’a pas pu l’enregistrer.");
}

}  // namespace

CashRegisterController::CashRegisterController(CashRegisterService& cashRegister, DatabaseService& database,
                                               QObject* parent)
    : QObject(parent), cashRegister_(cashRegister), database_(database) {}

QString CashRegisterController::station() const { return cashRegister_.station(); }

void CashRegisterController::load() {
  // Each load keeps its number, and a result whose number is no longer the latest is dropped. With
  // loads 4 and 5 under way, `loads_` is 5, so 4 changes nothing whenever it comes back, and only
  // 5 ends the loading state.
  const quint64 load = ++loads_;
  loading_ = true;
  emit changed();
  runInBackground(
      this,
      [&cashRegister = cashRegister_, &database = database_] {
        Loaded loaded;
        // Without an open session on this till there is nothing to sum up, and `summary` stays
        // empty; the history and the other tills are read all the same.
        if (const std::optional<CashSession> session = cashRegister.reload()) {
          loaded.summary = cashRegister.summary(*session);
        }
        loaded.history = cashRegister.history();
        loaded.otherTills = cashRegister.otherOpenTills();
        loaded.connectedStations = database.connectedStations();
        return loaded;
      },
      [this, load](const Loaded& loaded) {
        if (load != loads_) return;
        summary_ = loaded.summary;
        closedSessions_.clear();
        // The history can include sessions still open; those have no closing time and are left
        // out.
        for (const CashSession& session : loaded.history) {
          if (session.closedAt) closedSessions_.push_back(session);
        }
        otherTills_ = loaded.otherTills;
        connectedStations_ = loaded.connectedStations;
        loading_ = false;
        // Never cleared again, so after a later failure hasLoaded() still tells that the older
        // figures are there to show.
        loaded_ = true;
        loadError_.reset();
        emit changed();
      },
      // What was read before stays.
      [this, load](const BackgroundFailure& failure) {
        // Reported before the number is checked, so the failure of an outdated load still reaches
        // the log though the screen is not told.
        const QString shown = reported(QStringLiteral("Loading the cash register"), failure);
        if (load != loads_) return;
        // A failed load ends the loading state too. What marks it is `loadError_`, which stays
        // set, even during the next attempt, until a load succeeds.
        loading_ = false;
        loadError_ = shown;
        emit changed();
        emit failed(movementTitle, shown);
      });
}

// `done` is copied into both outcomes rather than moved, because either may be the one to call it.
void CashRegisterController::suggestFloat(QObject* receiver, std::function<void(double)> done) {
  // An unknown float only leaves the field at 0.
  runInBackground(
      receiver, [&cashRegister = cashRegister_] { return cashRegister.suggestedFloat(); }, done,
      [done](const QString& failure) {
        logFailure(QStringLiteral("Reading the suggested float"), failure);
        done(0);
      });
}

// The signed-in user is read here, before the work starts, so a sign-out during the write does not
// change who is recorded. In this method and in close(), `failed` is the caller's callback and
// hides the signal of the same name.
void CashRegisterController::open(double openingFloat, QObject* receiver, std::function<void()> done, Failed failed) {
  runInBackground(
      receiver,
      [&cashRegister = cashRegister_, openingFloat, by = cashRegister_.signedInUser()] {
        return cashRegister.open(openingFloat, by);
      },
      [done = std::move(done)](const CashSession&) { done(); },
      [failed = std::move(failed)](const BackgroundFailure& failure) {
        logFailure(QStringLiteral("Opening the cash register"), failure.text());
        failed(reasonOf(failure));
      });
}

void CashRegisterController::close(const CloseCount& count, QObject* receiver,
                                   std::function<void(const CashSummary&)> done, Failed failed) {
  runInBackground(
      receiver,
      [&cashRegister = cashRegister_, notes = count.notes(), counted = count.counted(), kept = count.kept(),
       by = cashRegister_.signedInUser()] { return cashRegister.close(notes, counted, kept, by); },
      std::move(done),
      [failed = std::move(failed)](const BackgroundFailure& failure) {
        logFailure(QStringLiteral("Closing the cash register"), failure.text());
        failed(reasonOf(failure));
      });
}

void CashRegisterController::addMovement(const QString& movementId, const QString& type, const QString& reasonText,
                                         const QString& amountText, QObject* receiver,
                                         std::function<void(bool stored)> settled) {
  const std::optional<double> amount = parseAmount(amountText);
  // Refused before any work starts, so `settled` is called before this method returns. "0" is
  // refused like a text that holds no amount.
  if (!amount || *amount <= 0) {
    showError(movementTitle, invalidMovementAmount);
    settled(false);
    return;
  }
  const bool in = type == QLatin1String("in");
  const QString trimmed = reasonText.trimmed();
  // A type "out" with a reason of blanks only is stored as "Sortie". The type itself is passed on
  // unchanged.
  const QString reason = !trimmed.isEmpty() ? trimmed : in ? QStringLiteral("Entrée") : QStringLiteral("Sortie");
  // The work belongs to the controller, not to the dialog, so its outcome is noted and the page
  // reloaded even if the dialog has been closed. The pointer turns null with the dialog, which
  // keeps `settled` from being called then.
  const QPointer<QObject> asking(receiver);
  runInBackground(
      this,
      [&cashRegister = cashRegister_, movement = unsettled_.attempt(movementId), type, reason, amount = *amount,
       by = cashRegister_.signedInUser()] {
        cashRegister.addMovement(type, reason, amount, by, movement);
        return true;
      },
      [this, movementId, asking, settled](bool) {
        unsettled_.stored(movementId);
        if (asking) settled(true);
        load();
      },
      [this, movementId, asking, settled](const BackgroundFailure& failure) {
        // Each failure is noted first, since this decides what may be said. An outcome still being
        // checked must not be told as "non enregistré", as the movement may have been stored, so
        // that case returns before the other messages.
        const bool checking = unsettled_.failed(movementId, failure);
        if (asking) settled(false);
        if (checking) {
          logFailure(QStringLiteral("Recording a cash movement"), failure.text());
          showError(UnsettledTakings::movementTitle, UnsettledTakings::movementMessage);
          return;
        }
        if (isClosedCashSession(failure)) {
          showError(movementTitle, failure.message());
          // load() only starts the reading, so cashSessionClosed() goes out before the page has
          // its new state.
          load();
          emit cashSessionClosed();
          return;
        }
        logFailure(QStringLiteral("Recording a cash movement"), failure.text());
        showError(movementTitle, QStringLiteral("Mouvement non enregistré : ") + failure.message());
      });
}

// Both outcomes reload: after a success the movement leaves the figures, after a refusal the page
// shows the session as it now stands.
void CashRegisterController::deleteMovement(const QString& movementId) {
  runInBackground(
      this,
      [&cashRegister = cashRegister_, movementId] {
        cashRegister.deleteMovement(movementId);
        return true;
      },
      [this](bool) { load(); },
      [this](const BackgroundFailure& failure) {
        // A movement of a session closed meanwhile stays as it was counted: said, and the page read again.
        logFailure(QStringLiteral("Deleting a cash movement"), failure.text());
        showError(movementTitle, QStringLiteral("Mouvement non supprimé : ") + reasonOf(failure));
        load();
      });
}

// Answers the caller only: neither `summary_` nor the page changes, and changed() is not emitted.
void CashRegisterController::reread(QObject* receiver, std::function<void(bool open)> done) {
  runInBackground(
      receiver, [&cashRegister = cashRegister_] { return cashRegister.reload().has_value(); }, done,
      [done](const QString& failure) {
        // Unread, the session counts as closed: the opening finds one open on this station if there is.
        logFailure(QStringLiteral("Reading the cash session again"), failure);
        done(false);
      });
}

void CashRegisterController::summaryOf(const CashSession& session, QObject* receiver,
                                       std::function<void(const CashSummary&)> done) {
  runInBackground(
      {receiver, this}, [&cashRegister = cashRegister_, session] { return cashRegister.summary(session); },
      std::move(done), [this](const BackgroundFailure& failure) {
        emit failed(movementTitle, reported(QStringLiteral("Counting a cash session"), failure));
      });
}

}  // namespace zivora::app
