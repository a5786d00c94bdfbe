// One order as its detail dialog shows it, and every action on it: the stages, the hand-over with the balance, payments, cancelling.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "core/database/unsettled_takings.h"
#include "modules/event_orders/repositories/event_order_repository.h"
#include "modules/event_orders/repositories/event_order_view.h"

namespace zivora {

class DatabaseService;

namespace app {

// Holds no widget. Every write runs off the UI thread and reloads the order when it is stored; a
// failure is told through `failed` and leaves the order as last shown. Each write states the order
// as shown here: when another till changed what the write depends on meanwhile, nothing is
// written, the order is read again and `failed` says what it has become. A payment into this
// till's cash session that another till closed is refused as the sale is: `failed` gives the
// sale's message and `cashSessionClosed` asks the screen for an opening.
class EventOrderDetailController : public QObject {
  Q_OBJECT

 public:
  EventOrderDetailController(DatabaseService& database, QString orderId, std::optional<QString> userName,
                             bool mayDeletePayments, QObject* parent = nullptr);

  const std::optional<EventOrderView>& view() const { return view_; }
  bool isBusy() const { return busy_; }
  // Deleting a payment is a correction of money already received.
  bool mayDeletePayments() const { return mayDeletePayments_; }

  void load();
  // One of the first three stages, while the order is open.
  void setStage(const QString& status);
  // `payNow` above 0 is taken as the balance ("Solde") before the order is delivered. A payment
  // is stored under `paymentId`, which the question it was typed in keeps from one attempt to the
  // next (empty when none was asked); one whose outcome is unknown is said to be checked
  // (`failed`, isChecking), and the next attempt under that id looks for it first.
  void deliver(const QString& paymentId, double payNow, const QString& method);
  void addPayment(const QString& paymentId, double amount, const QString& method);
  bool isChecking(const QString& paymentId) const { return unsettled_.checking(paymentId); }
  void deletePayment(const QString& paymentId);
  void cancel();
  // The prepared message's link, given once the shop's name is read.
  void messageLink(std::function<void(const QUrl&)> open);

 signals:
  void changed();
  // A write was stored; the order is then read again.
  void written();
  void succeeded(const QString& title, const QString& message);
  void failed(const QString& title, const QString& message);
  void cashSessionClosed();

 private:
  using Write = std::function<EventOrderRepository::Outcome(const EventOrderRepository&)>;
  // `then` runs once the order read is shown.
  void load(std::function<void()> then);
  // `takingId`: the payment the write stores.
  void write(Write write, const QString& doneMessage, const QString& takingId = {});

  DatabaseService& database_;
  QString orderId_;
  std::optional<QString> userName_;
  bool mayDeletePayments_;
  std::optional<EventOrderView> view_;
  bool busy_ = false;
  UnsettledTakings unsettled_;
};

}  // namespace app
}  // namespace zivora
