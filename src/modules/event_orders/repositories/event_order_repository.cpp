/*
 * Reads event orders with their articles and payments, and writes every change to them. Reads go
 * through joined(), which assembles the views from separate queries. Each write that depends on
 * what a screen showed reads the order again inside its locked block, or puts the expected status
 * in its WHERE clause, and then refuses when another till got there first: save() by throwing, the
 * others by answering an Outcome. Writes that create an order or a payment go through
 * SettledCommit with a TakingId, whose id becomes the id of the new row.
 */
#include "modules/event_orders/repositories/event_order_repository.h"

#include <QHash>
#include <QUuid>
#include <algorithm>

#include "core/database/app_database.h"
#include "core/database/atomic_writes.h"
#include "core/database/centimes.h"
#include "core/database/closed_cash_session.h"
#include "core/database/database_service.h"
#include "core/database/row_operations.h"
#include "core/database/sequence_counter.h"
#include "core/database/settled_commit.h"
#include "core/database/table_statements.h"
#include "core/utils/french_formats.h"
#include "core/utils/shown_error.h"
#include "modules/event_orders/repositories/event_order_changed.h"

namespace zivora::app {

namespace {

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The orders' articles and payments joined to them in memory, in the orders' order.
std::vector<EventOrderView> joined(std::vector<EventOrder> orders, std::vector<EventOrderItem> items,
                                   std::vector<EventOrderPayment> payments) {
  // Maps an order's id to its position in `views`, so each article and payment finds its order
  // without a scan.
  QHash<QString, qsizetype> at;
  std::vector<EventOrderView> views;
  views.reserve(orders.size());
  for (EventOrder& order : orders) {
    // The id has to be read before the next line moves the order away.
    at.insert(order.id, qsizetype(views.size()));
    views.push_back({.order = std::move(order), .items = {}, .payments = {}});
  }
  for (EventOrderItem& item : items) {
    // Orders are read before their articles, in a separate query, so an order saved in between can
    // bring articles whose order is not in the list. Those are skipped, as are such payments
    // below.
    if (const auto found = at.constFind(item.orderId); found != at.cend()) views[size_t(*found)].items.push_back(std::move(item));
  }
  for (EventOrderPayment& payment : payments) {
    if (const auto found = at.constFind(payment.orderId); found != at.cend())
      views[size_t(*found)].payments.push_back(std::move(payment));
  }
  return views;
}

}  // namespace

EventOrderRepository::EventOrderRepository(DatabaseService& database, std::optional<QString> userName, Clock clock)
    : database_(database), userName_(std::move(userName)), clock_(std::move(clock)) {}

QDateTime EventOrderRepository::now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

std::vector<EventOrderView> EventOrderRepository::all() const {
  const auto database = database_.db();
  std::vector<EventOrder> orders = sql::select(*database, database->eventOrders(), QStringLiteral("ORDER BY due_at"));
  if (orders.empty()) return {};
  // Every order is listed, so their articles and payments are all read: no list of ids to send.
  return joined(std::move(orders), sql::select(*database, database->eventOrderItems(), QString()),
                sql::select(*database, database->eventOrderPayments(), QStringLiteral("ORDER BY paid_at")));
}

std::optional<EventOrderView> EventOrderRepository::find(const QString& id) const {
  const auto database = database_.db();
  std::vector<EventOrder> orders = sql::select(*database, database->eventOrders(), QStringLiteral("WHERE id = ?"), {id});
  if (orders.empty()) return std::nullopt;
  std::vector<EventOrderView> views =
      joined(std::move(orders),
             sql::select(*database, database->eventOrderItems(), QStringLiteral("WHERE order_id = ?"), {id}),
             sql::select(*database, database->eventOrderPayments(),
                         QStringLiteral("WHERE order_id = ? ORDER BY paid_at"), {id}));
  // Safe to take the front: the list of orders was not empty, and joined() makes one view per
  // order.
  return std::move(views.front());
}

QString EventOrderRepository::totalBelowPaid(double paid) {
  return QStringLiteral("Le total convenu ne peut pas être inférieur à ce qui a déjà été versé (") +
         formatDinars(paid) + QStringLiteral(").");
}

// Creates the order when the draft has no id, otherwise replaces the stored one, and returns the
// order's id either way. An edit is refused by an exception when the order is gone, closed,
// changed since it was loaded, or when its new total is below what was paid.
QString EventOrderRepository::save(const EventOrderDraft& draft, const std::optional<TakingId>& created) const {
  const auto database = database_.db();
  // A caller that passes the same `created` again gets the same id for its new order, so a
  // repeated save can be recognised. An edit keeps the draft's id and leaves the taking unused.
  const TakingId taking = created.value_or(TakingId::fresh());
  const QString id = draft.id.value_or(taking.id);
  QDateTime moment = now();
  const ShopTimeZone shopZone = database_.shopTimeZone();
  const auto write = [&] {
    if (draft.id) {
      // Compared with what the edit rests on, not with a time: another till's save shows in the
      // version within the same second, and the payments are read as they are now.
      const std::optional<EventOrderView> stored = find(id);
      if (!stored) throw EventOrderChanged(QString());
      if (!stored->isOpen() || stored->version() != draft.seenVersion) {
        throw EventOrderChanged(statusLabel(stored->order.status));
      }
      // Compared in whole centimes so that the noise of doubles cannot refuse an equal total. With
      // 1500.00 paid, a total of 1500.00 passes and 1499.99 is refused (149999 < 150000).
      if (centimes(draft.total) < centimes(stored->paid())) throw ShownError(totalBelowPaid(stored->paid()));
      // Tills of earlier versions tell an edit by `updated_at` alone, kept to the second: it still
      // moves past the one it replaces.
      moment = std::max(moment, stored->order.updatedAt.addSecs(1));
    }
    // Holds what the form can change, for both the insert and the update. The status is not among
    // these fields, and the reference, the author and the creation time are added for a new order
    // alone.
    EventOrdersCompanion row;
    row.customerId = draft.customerId;
    row.customerName = draft.customerName;
    row.customerPhone = draft.customerPhone;
    row.customerAddress = draft.customerAddress;
    row.eventType = draft.eventType;
    row.dueAt = draft.dueAt;
    row.delivery = draft.delivery;
    row.total = draft.total;
    row.notes = draft.notes;
    row.updatedAt = moment;
    if (draft.id) {
      rows::update(*database, &AppDatabase::eventOrders, id, row);
      // The articles are replaced as a whole: the old rows go and the draft's lines are inserted
      // below under new ids, so an article's id does not outlive an edit. This has to stay in the
      // same block as the inserts, or a failure between them would leave the order without
      // articles.
      sql::deleteWhere(*database, database->eventOrderItems(), QStringLiteral("order_id = ?"), {id});
    } else {
      row.id = id;
      // Drawn inside the write block, together with the insert that uses it.
      row.reference = nextReference();
      row.createdBy = userName_;
      row.createdAt = moment;
      sql::insert(*database, database->eventOrders(), row);
    }
    for (const EventOrderLine& line : draft.lines) {
      EventOrderItemsCompanion item;
      item.id = newId();
      item.orderId = id;
      item.productId = line.productId;
      item.productName = line.productName;
      item.quantity = line.quantity;
      item.price = line.price;
      item.note = line.note;
      sql::insert(*database, database->eventOrderItems(), item);
    }
    // The deposit gets an id of its own, because the taking's id already names the order. A zero
    // deposit writes no payment row.
    if (draft.deposit > 0) {
      insertPayment(newId(), id, draft.depositMethod, QStringLiteral("Acompte"), draft.deposit, shopZone);
    }
  };
  // An edited order is stored whether its edit was or not: it cannot be looked for by its id.
  if (draft.id) {
    AtomicWrites::atomically(*database, write);
    return id;
  }
  SettledCommit::once(*database, "event_orders", taking, write);
  return id;
}

// The callback hands the counter every stored reference, those of cancelled orders included, since
// the query has no condition.
QString EventOrderRepository::nextReference() const {
  const auto database = database_.db();
  return SequenceCounter::nextReference(*database, QStringLiteral("event_order"), QStringLiteral("C"), [&] {
    QStringList references;
    database->executor().run(QStringLiteral("SELECT reference FROM event_orders"), {},
                             [&](const ResultRow& row) { references << row.text(0); });
    return references;
  });
}

// Called from inside the callers' write blocks, so the payment is stored together with the order
// change it belongs to. The insert is guarded by a condition on the cash session stamped in the
// row, and stampingRefused() supplies the refusal when that condition does not hold.
void EventOrderRepository::insertPayment(const QString& paymentId, const QString& orderId, const QString& method,
                                         const std::optional<QString>& note, double amount,
                                         const ShopTimeZone& shopZone) const {
  const auto database = database_.db();
  EventOrderPaymentsCompanion payment;
  payment.id = paymentId;
  payment.orderId = orderId;
  payment.amount = amount;
  payment.method = method;
  payment.note = note;
  // Read once, so the payment's moment and its stamped session refer to the same cash session.
  const std::optional<QString> cashSessionId = database_.activeCashSessionId();
  payment.paidAt = ClosedCashSession::takingMoment(*database, cashSessionId, now(), shopZone);
  payment.createdBy = userName_;
  payment.cashSessionId = cashSessionId;
  sql::insertGuarded(*database, database->eventOrderPayments(), payment,
                     ClosedCashSession::stampedSessionOpen(QStringLiteral("cash_session_id")),
                     ClosedCashSession::stampingRefused());
}

// Reads the order again and returns it when money may still be taken, or nothing when it is gone,
// closed, or its balance moved and no longer covers the amount. If the screen showed 5000 and
// another till took 3000, the balance is 2000: 5000 is refused, 1500 passes. When the balance has
// not moved, the amount is not tested here.
std::optional<EventOrderView> EventOrderRepository::takingAllowed(const EventOrderView& seen, double amount) const {
  std::optional<EventOrderView> stored = find(seen.order.id);
  if (!stored || !stored->isOpen()) return std::nullopt;
  const qint64 balance = centimes(stored->balance());
  if (balance != centimes(seen.balance()) && centimes(amount) > balance) return std::nullopt;
  return stored;
}

// `from` is the status the caller believes the order has. It is part of the WHERE clause, so the
// check and the change are one statement and no other till can slip between them.
EventOrderRepository::Outcome EventOrderRepository::setStatus(const QString& orderId, const QString& from,
                                                              const QString& status) const {
  const auto database = database_.db();
  const QDateTime moment = now();
  EventOrdersCompanion change;
  change.status = status;
  // The delivery time goes with the status "delivered"; any other status carries none.
  change.deliveredAt = status == QLatin1String("delivered") ? std::optional(moment) : std::nullopt;
  change.updatedAt = moment;
  // Delivered and cancelled are final: no screen, however stale, takes an order out of them.
  const qint64 moved = sql::update(*database, database->eventOrders(), change,
                                   QStringLiteral("id = ? AND status = ? AND status NOT IN ('delivered', 'cancelled')"),
                                   {orderId, from});
  // No row moved means the order is gone, no longer has the status `from`, or is already final.
  // The three are not told apart.
  return moved == 0 ? Outcome::Changed : Outcome::Done;
}

// Under the lock that every payment and hand-over takes: of two tills handing the order over, the
// second finds it delivered and takes no second balance.
EventOrderRepository::Outcome EventOrderRepository::deliver(const EventOrderView& seen, const QString& method,
                                                            double payNow, const std::optional<TakingId>& payment) const {
  const auto database = database_.db();
  const TakingId taking = payment.value_or(TakingId::fresh());
  // A hand-over with nothing to pay writes no payment: the order's status tells that it was stored.
  const ShopTimeZone shopZone = database_.shopTimeZone();
  // Names the row whose presence shows that the hand-over was stored: the payment under the
  // taking's id, or the order itself with its delivered status.
  const SettledCommit::Record record =
      payNow > 0 ? SettledCommit::Record{"event_order_payments", taking.id}
                 : SettledCommit::Record{"event_orders", seen.order.id, "status = 'delivered'"};
  return SettledCommit::once(*database, record, taking, Outcome::Done, [&] {
    const std::optional<EventOrderView> stored = takingAllowed(seen, payNow);
    // The status passed on is the one just read, not the one on the screen, so an order that went
    // from "in_progress" to "ready" meanwhile can still be handed over. The status moves before
    // the payment is written, so a refused move takes no money. `payNow` may be less than the
    // balance, as nothing here asks for full payment.
    if (!stored || setStatus(seen.order.id, stored->order.status, QStringLiteral("delivered")) == Outcome::Changed) {
      return Outcome::Changed;
    }
    if (payNow > 0) insertPayment(taking.id, seen.order.id, method, QStringLiteral("Solde"), payNow, shopZone);
    return Outcome::Done;
  });
}

// The amount was typed against the balance shown: a payment taken meanwhile on another till is
// not taken a second time.
EventOrderRepository::Outcome EventOrderRepository::addPayment(const EventOrderView& seen, double amount,
                                                               const QString& method,
                                                               const std::optional<TakingId>& payment) const {
  const auto database = database_.db();
  const TakingId taking = payment.value_or(TakingId::fresh());
  const ShopTimeZone shopZone = database_.shopTimeZone();
  return SettledCommit::once(*database, "event_order_payments", taking, Outcome::Done, [&] {
    if (!takingAllowed(seen, amount)) return Outcome::Changed;
    // Stored under the taking's id, the one SettledCommit was given for this table.
    insertPayment(taking.id, seen.order.id, method, std::nullopt, amount, shopZone);
    EventOrdersCompanion change;
    // The order's own row is stamped too, in the same block, although its other fields stay as
    // they are.
    change.updatedAt = now();
    sql::updateSent(*database, database->eventOrders(), change, QStringLiteral("id = ?"), {seen.order.id});
    return Outcome::Done;
  });
}

EventOrderRepository::Outcome EventOrderRepository::deletePayment(const QString& paymentId) const {
  const auto database = database_.db();
  // In the locked block, as the closing of a cash session is: a payment is never removed from a
  // session that closes meanwhile.
  return AtomicWrites::atomically(*database, [&] {
    const std::optional<EventOrderPayment> payment = rows::byId(*database, &AppDatabase::eventOrderPayments, paymentId);
    // A payment that is already gone counts as done, so deleting it twice is not an error.
    if (!payment) return Outcome::Done;
    // Tested before the order's status: for a payment held by a closed cash session, that is the
    // answer even when the order is delivered too.
    if (ClosedCashSession::holds(*database, payment->cashSessionId, payment->paidAt)) return Outcome::ClosedCashSession;
    const std::optional<EventOrder> order = rows::byId(*database, &AppDatabase::eventOrders, payment->orderId);
    // A delivered order keeps its payments. A cancelled one does not block the deletion, and
    // neither does an order that no longer exists.
    if (order && order->status == QLatin1String("delivered")) return Outcome::Changed;
    rows::remove(*database, &AppDatabase::eventOrderPayments, paymentId);
    return Outcome::Done;
  });
}

QString EventOrderRepository::statusLabel(const QString& status) {
  static const QHash<QString, QString> labels = {
      {QStringLiteral("pending"), QStringLiteral("À préparer")},
      {QStringLiteral("in_progress"), QStringLiteral("En préparation")},
      {QStringLiteral("ready"), QStringLiteral("Prête")},
      {QStringLiteral("delivered"), QStringLiteral("Livrée / retirée")},
      {QStringLiteral("cancelled"), QStringLiteral("Annulée")},
  };
  // A status without a label is shown as it is stored.
  return labels.value(status, status);
}

}  // namespace zivora::app
