/*
 * Runs the order's reads and writes in the background and handles their results in callbacks,
 * which update view_, busy_ and unsettled_. An action that changes the order first checks view_,
 * then packs copies of what it needs into a function for write(), which lets one run at a time and
 * reloads the order once the database has answered. The jobs keep a reference to the database
 * service, so it must outlive them.
 */
#include "modules/event_orders/controllers/event_order_detail_controller.h"

#include <QDebug>

#include "core/database/database_service.h"
#include "core/database/sale_refused.h"
#include "core/database/shop_name.h"
#include "core/utils/chat_link.h"
#include "core/utils/clipped_text.h"
#include "core/utils/french_formats.h"
#include "core/utils/run_in_background.h"
#include "modules/event_orders/controllers/event_order_message.h"
#include "modules/event_orders/repositories/event_order_changed.h"

namespace zivora::app {

namespace {

const QString title = QStringLiteral("Commande");

void logFailure(const QString& what, const QString& failure) {
  // noquote keeps qWarning from putting the text in quotes and escaping its special characters.
  qWarning().noquote() << QStringLiteral("[EVENT_ORDERS] ") + what + QStringLiteral(" failed: ") + clippedText(failure);
}

// What the cashier reads when another till got there first, from the order as read again.
QString changedElsewhere(const std::optional<EventOrderView>& view) {
  QString message = EventOrderChanged::lead;
  // Without a view only the lead sentence is given.
  if (view) {
    message += QStringLiteral(" Elle est maintenant « ") + EventOrderRepository::statusLabel(view->order.status) +
               QStringLiteral(" », reste à payer : ") + formatWholeDinars(view->balance()) + QStringLiteral(".");
  }
  return message;
}

}  // namespace

// Reads nothing yet: until load() has brought the order, view_ is empty and the actions return
// without effect.
EventOrderDetailController::EventOrderDetailController(DatabaseService& database, QString orderId,
                                                       std::optional<QString> userName, bool mayDeletePayments,
                                                       QObject* parent)
    : QObject(parent),
      database_(database),
      orderId_(std::move(orderId)),
      userName_(std::move(userName)),
      mayDeletePayments_(mayDeletePayments) {}

void EventOrderDetailController::load() { load({}); }

void EventOrderDetailController::load(std::function<void()> then) {
  runInBackground(
      this, [&database = database_, id = orderId_] { return EventOrderRepository(database, std::nullopt).find(id); },
      [this, then = std::move(then)](std::optional<EventOrderView> view) {
        // An order that is no longer found leaves the last view in place; `changed` and `then`
        // still follow.
        if (view) view_ = std::move(view);
        emit changed();
        if (then) then();
      },
      [this](const QString& failure) {
        logFailure(QStringLiteral("Loading an order"), failure);
        emit failed(title, QStringLiteral("Commande illisible : ") + clippedText(failure));
      });
}

void EventOrderDetailController::write(Write write, const QString& doneMessage, const QString& takingId) {
  // A second action during a running write is dropped without a message.
  if (busy_) return;
  busy_ = true;
  // Lets the screen read isBusy() before the job ends.
  emit changed();
  runInBackground(
      this,
      [&database = database_, userName = userName_, write = std::move(write)] {
        return write(EventOrderRepository(database, userName));
      },
      [this, doneMessage, takingId](EventOrderRepository::Outcome outcome) {
        busy_ = false;
        // Done before the outcome is examined: whichever it is, the database has answered, so the
        // payment's fate is no longer unknown.
        unsettled_.stored(takingId);
        if (outcome == EventOrderRepository::Outcome::Changed) {
          // The message waits for the reload because it quotes the new status and balance. If that
          // reload fails, `then` does not run and the user gets the reading error instead.
          load([this] { emit failed(title, changedElsewhere(view_)); });
          return;
        }
        // Only starts the read: the signals below go out before the fresh order arrives.
        load();
        // A closed session returned as an outcome gives a message only; the one that arrives as a
        // failure below also emits cashSessionClosed.
        if (outcome == EventOrderRepository::Outcome::ClosedCashSession) {
          emit failed(title, EventOrderRepository::kClosedCashSession);
          return;
        }
        emit written();
        // An empty message means a silent success, as for a change of stage or a cancellation.
        if (!doneMessage.isEmpty()) emit succeeded(title, doneMessage);
      },
      [this, takingId](const BackgroundFailure& failure) {
        busy_ = false;
        emit changed();
        // Tested before logging, so this refusal does not fill the log as an error.
        if (isClosedCashSession(failure)) {
          emit failed(title, failure.message());
          emit cashSessionClosed();
          return;
        }
        logFailure(QStringLiteral("Writing an order"), failure.text());
        // When the payment's outcome is unknown, the last message must not be reached: it says
        // that nothing was stored, and the cashier might then take the money twice.
        if (unsettled_.failed(takingId, failure)) {
          emit failed(UnsettledTakings::paymentTitle, UnsettledTakings::paymentMessage);
          return;
        }
        emit failed(title, QStringLiteral("Rien n’a été enregistré : ") + failure.message());
      });
}

void EventOrderDetailController::setStage(const QString& status) {
  if (!view_ || !view_->isOpen()) return;
  // `from` is the status on screen, which lets the repository notice that the order has moved on
  // since.
  write([id = orderId_, from = view_->order.status,
         status](const EventOrderRepository& repository) { return repository.setStatus(id, from, status); },
        QString());
}

void EventOrderDetailController::deliver(const QString& paymentId, double payNow, const QString& method) {
  if (!view_ || !view_->isOpen()) return;
  // The whole view is copied, since a reload may replace view_ while the job runs.
  write([seen = *view_, payNow, method, payment = unsettled_.attempt(paymentId)](
            const EventOrderRepository& repository) { return repository.deliver(seen, method, payNow, payment); },
        QStringLiteral("Commande remise au client"), paymentId);
}

void EventOrderDetailController::addPayment(const QString& paymentId, double amount, const QString& method) {
  // Written as a negation so that NaN is refused along with zero and negative amounts.
  if (!view_ || !view_->isOpen() || !(amount > 0)) return;
  write([seen = *view_, amount, method, payment = unsettled_.attempt(paymentId)](
            const EventOrderRepository& repository) { return repository.addPayment(seen, amount, method, payment); },
        QStringLiteral("Versement de ") + formatWholeDinars(amount) + QStringLiteral(" enregistré"), paymentId);
}

void EventOrderDetailController::deletePayment(const QString& paymentId) {
  // Only a delivered order blocks this, not isOpen() as in the other actions, so payments of a
  // cancelled order can still be deleted.
  if (!view_ || view_->order.status == QLatin1String("delivered")) return;
  if (!mayDeletePayments_) {
    emit failed(title, QStringLiteral("Supprimer un versement demande la permission de modifier les dettes."));
    return;
  }
  // No taking id is passed, because this write takes no money in.
  write([paymentId](const EventOrderRepository& repository) { return repository.deletePayment(paymentId); },
        QStringLiteral("Versement supprimé"));
}

void EventOrderDetailController::cancel() {
  if (!view_ || !view_->isOpen()) return;
  write(
      [id = orderId_, from = view_->order.status](const EventOrderRepository& repository) {
        return repository.setStatus(id, from, QStringLiteral("cancelled"));
      },
      QString());
}

// `open` is called only on success; if the shop's name cannot be read, the failure is logged and
// nothing opens.
void EventOrderDetailController::messageLink(std::function<void(const QUrl&)> open) {
  if (!view_) return;
  runInBackground(
      this,
      [&database = database_] { return shopName(database); },
      [this, open = std::move(open)](const QString& shopName) {
        // The message uses view_ as it stands when the name arrives, so a reload in between is
        // taken into account.
        if (!view_) return;
        open(chatLink(view_->order.customerPhone.value_or(QString()), EventOrderMessage::text(*view_, shopName)));
      },
      [](const QString& failure) { logFailure(QStringLiteral("Reading the shop's name"), failure); });
}

}  // namespace zivora::app
