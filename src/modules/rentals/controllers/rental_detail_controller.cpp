/*
 * Reads one rental and runs the actions on it in the background, keeping the last view read for
 * the screen. The actions build a small function over RentalRepository and hand it to write(),
 * which lets one run at a time and turns its outcome into signals. An outcome that comes back is
 * followed by a new load(), while an exception leaves the view as it was. Return, extension,
 * cancelling, payments and the reminder need a loaded view and do nothing without one.
 */
#include "modules/rentals/controllers/rental_detail_controller.h"

#include <QDebug>
#include <algorithm>

#include "core/database/database_service.h"
#include "core/database/sale_refused.h"
#include "core/database/shop_name.h"
#include "core/utils/chat_link.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "modules/rentals/controllers/rental_reminder.h"
#include "modules/rentals/controllers/rental_status.h"

namespace zivora::app {

namespace {

const QString title = QStringLiteral("Locations");

void logFailure(const QString& what, const QString& failure) {
  qWarning().noquote() << QStringLiteral("[RENTALS] ") + what + QStringLiteral(" failed: ") + clippedText(failure);
}

// What the cashier reads when another till got there first, from the rental as read again.
QString changedElsewhere(const std::optional<RentalView>& view, const QDateTime& now) {
  QString message = QStringLiteral("Cette location a été modifiée sur une autre caisse : rien n’a été enregistré.");
  if (view) message += QStringLiteral(" Elle est maintenant « ") + RentalStatus::of(*view, now).label + QStringLiteral(" ».");
  return message;
}

}  // namespace

RentalDetailController::RentalDetailController(DatabaseService& database, QString rentalId,
                                               std::optional<QString> userName, bool mayDeletePayments, Clock clock,
                                               QObject* parent)
    : QObject(parent),
      database_(database),
      rentalId_(std::move(rentalId)),
      userName_(std::move(userName)),
      mayDeletePayments_(mayDeletePayments),
      clock_(std::move(clock)) {}

void RentalDetailController::load() { load({}); }

void RentalDetailController::load(std::function<void()> then) {
  runInBackground(
      this, [&database = database_, id = rentalId_] { return RentalRepository(database, std::nullopt).find(id); },
      [this, then = std::move(then)](std::optional<RentalView> view) {
        // A rental that is no longer found keeps the former view on screen; `then` still runs. A
        // failed read does not run it.
        if (view) view_ = std::move(view);
        emit changed();
        if (then) then();
      },
      [this](const QString& failure) {
        logFailure(QStringLiteral("Loading a rental"), failure);
        emit failed(title, QStringLiteral("Location illisible : ") + clippedText(failure));
      });
}

void RentalDetailController::write(Write write, const QString& takingId) {
  // A second action during a write is dropped, not queued, so a double click cannot store twice.
  if (busy_) return;
  busy_ = true;
  emit changed();
  runInBackground(
      this,
      [&database = database_, userName = userName_, clock = clock_, write = std::move(write)] {
        // The repository is built on the worker from copies of the user and clock. The database
        // alone is held by reference and has to outlive the work.
        return write(RentalRepository(database, userName, clock));
      },
      [this, takingId](RentalRepository::Outcome outcome) {
        busy_ = false;
        // Reached for refusals too: the database has answered, so the payment's outcome is no
        // longer in doubt. Other writes pass an empty id.
        unsettled_.stored(takingId);
        if (outcome == RentalRepository::Outcome::Changed) {
          // The message waits for the reload, because it names the status the other till gave the
          // rental, not the one shown before.
          load([this] { emit failed(title, changedElsewhere(view_, now())); });
          return;
        }
        // The reload runs in the background, so a listener to written() may still find the former
        // view.
        load();
        if (outcome == RentalRepository::Outcome::ClosedCashSession) {
          emit failed(title, RentalRepository::kClosedCashSession);
        } else {
          emit written();
        }
      },
      [this, takingId](const BackgroundFailure& failure) {
        busy_ = false;
        emit changed();
        // Tested first because the cause is known: the screen can ask for an opening, and nothing
        // needs logging.
        if (isClosedCashSession(failure)) {
          emit failed(title, failure.message());
          emit cashSessionClosed();
          return;
        }
        logFailure(QStringLiteral("Writing a rental"), failure.text());
        // When the payment may have been stored after all, the message below, that nothing was
        // recorded, could be untrue; this one replaces it.
        if (unsettled_.failed(takingId, failure)) {
          emit failed(UnsettledTakings::paymentTitle, UnsettledTakings::paymentMessage);
          return;
        }
        emit failed(title, QStringLiteral("Rien n’a été enregistré : ") + failure.message());
      });
}

void RentalDetailController::handOver() {
  write([id = rentalId_](const RentalRepository& repository) { return repository.handOver(id); });
}

void RentalDetailController::markReturned(double lateFee, double kept) {
  if (!view_) return;
  if (lateFee < 0) {
    emit failed(title, QStringLiteral("La pénalité ne peut pas être négative."));
    return;
  }
  const double deposit = view_->rental.deposit;
  // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined with
  // crossed bounds. With a deposit of 5000, keeping 7000 becomes 5000 and -10 becomes 0.
  write([id = rentalId_, deposit, lateFee, kept = std::clamp(kept, 0.0, std::max(deposit, 0.0))](
            const RentalRepository& repository) {
    return repository.markReturned(id, deposit > 0, kept, lateFee);
  });
}

void RentalDetailController::extend(const QDateTime& dueDate) {
  if (!view_) return;
  // The status on screen goes along as the expected one, so the repository can answer Changed if
  // another till moved the rental. cancel() does the same.
  write([id = rentalId_, from = view_->rental.status, dueDate](const RentalRepository& repository) {
    return repository.extend(id, from, dueDate);
  });
}

void RentalDetailController::cancel() {
  if (!view_) return;
  write([id = rentalId_, from = view_->rental.status](const RentalRepository& repository) {
    return repository.cancel(id, from);
  });
}

void RentalDetailController::addPayment(const QString& paymentId, double amount, const QString& method,
                                        const QString& note) {
  // Written as a negation so that NaN is refused too.
  if (!view_ || !(amount > 0)) return;
  const QString trimmed = note.trimmed();
  write(
      [seen = *view_, amount, method, note = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed),
       payment = unsettled_.attempt(paymentId)](const RentalRepository& repository) {
        return repository.addPayment(seen, method, note, amount, payment);
      },
      paymentId);
}

void RentalDetailController::deletePayment(const QString& paymentId) {
  // Checked here as well as being readable by the screen, so the rule holds whoever calls.
  if (!mayDeletePayments_) {
    emit failed(title, QStringLiteral("Supprimer un versement demande la permission de modifier les dettes."));
    return;
  }
  write([paymentId](const RentalRepository& repository) { return repository.deletePayment(paymentId); });
}

void RentalDetailController::reminderLink(std::function<void(const QUrl&)> open) {
  if (!view_) return;
  runInBackground(
      this,
      [&database = database_] { return shopName(database); },
      [this, open = std::move(open)](const QString& shopName) {
        // The text is built when the name arrives, from the view and time of that moment. If the
        // name cannot be read, the failure is logged and `open` is not called.
        if (!view_) return;
        open(chatLink(view_->rental.customerPhone.value_or(QString()), RentalReminder::text(*view_, shopName, now())));
      },
      [](const QString& failure) { logFailure(QStringLiteral("Reading the shop's name"), failure); });
}

}  // namespace zivora::app
