/*
 * Reads and writes rentals with their items and payments, and keeps two tills from undoing each
 * other's work. Lists come from all() and a single full rental from find(). Changes of status go
 * through takeStep(), one conditional update that writes nothing when the rental has moved on.
 * Money goes through insertPayment(), called inside a locked block opened by create() or
 * addPayment(), so the checks and the writes hold together. Times come from now(), which tests can
 * steer through the clock given to the constructor.
 */
#include "modules/rentals/repositories/rental_repository.h"

#include <QUuid>

#include "core/database/app_database.h"
#include "core/database/atomic_writes.h"
#include "core/database/centimes.h"
#include "core/database/closed_cash_session.h"
#include "core/database/database_service.h"
#include "core/database/row_operations.h"
#include "core/database/sequence_counter.h"
#include "core/database/settled_commit.h"
#include "core/database/stored_forms.h"
#include "core/database/table_statements.h"
#include "core/utils/id_positions.h"

namespace zivora::app {

namespace {

// Ids are made here and not by the database, so a row's id is known before it is inserted.
QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

}  // namespace

// An empty clock is accepted: now() then reads the system time. An empty user name leaves
// createdBy empty on new rows.
RentalRepository::RentalRepository(DatabaseService& database, std::optional<QString> userName, Clock clock)
    : database_(database), userName_(std::move(userName)), clock_(std::move(clock)) {}

QDateTime RentalRepository::now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

// Only the columns the lists use are read: the others, and the payments' times above all, would
// cost a conversion or a string each for every row without being shown.
std::vector<RentalView> RentalRepository::all() const {
  const auto database = database_.db();
  SqlExecutor& executor = database->executor();
  // Each row is built in place, in its rental's view: no list of rows to copy into the views afterwards.
  std::vector<RentalView> views;
  // The numbers in the callback are positions in this SELECT: adding or moving a column means
  // renumbering the reads. A null returned_at must leave returnedAt empty, because lateDays()
  // takes a filled one as the end of the rental.
  executor.run(QStringLiteral("SELECT id, reference, customer_name, customer_phone, start_date, due_date, returned_at, "
                              "status, total_price, late_fee FROM rentals ORDER BY created_at DESC"),
               {}, [&](const ResultRow& row) {
                 // This reference holds only until the next emplace_back, which may move the
                 // views; it is used for this row alone.
                 Rental& rental = views.emplace_back().rental;
                 rental.id = row.text(0);
                 rental.reference = row.text(1);
                 rental.customerName = row.text(2);
                 if (!row.isNull(3)) rental.customerPhone = row.text(3);
                 rental.startDate = dateTimeFromStoredSeconds(row.integer(4));
                 rental.dueDate = dateTimeFromStoredSeconds(row.integer(5));
                 if (!row.isNull(6)) rental.returnedAt = dateTimeFromStoredSeconds(row.integer(6));
                 rental.status = row.text(7);
                 rental.totalPrice = row.real(8);
                 rental.lateFee = row.real(9);
               });
  // Without rentals there is nothing to attach, so the other two queries are spared.
  if (views.empty()) return {};
  // The views no longer move: their ids can be looked up in place.
  IdPositions at(views.size());
  // Maps each id to its index, the third rental to 2 for example. The views must be neither
  // reordered nor erased while the lookups below use these positions.
  for (size_t i = 0; i < views.size(); ++i) at.add(views[i].rental.id, i);
  // Every rental is listed, so their items and payments are all read: no list of ids to send.
  executor.run(QStringLiteral("SELECT rental_id, product_name, quantity FROM rental_items"), {},
               [&](const ResultRow& row) {
                 QString rentalId = row.text(0);
                 const std::optional<size_t> found = at.find(rentalId);
                 // An item without a listed rental is skipped, such as one stored with a new
                 // rental after the first query had run.
                 if (!found) return;
                 RentalItem& item = views[*found].items.emplace_back();
                 // Moved only after the lookup above has used it.
                 item.rentalId = std::move(rentalId);
                 item.productName = row.text(1);
                 item.quantity = row.integer(2);
               });
  // No order is asked for: these amounts serve sums, which come out the same in any order.
  executor.run(QStringLiteral("SELECT rental_id, amount FROM rental_payments"), {}, [&](const ResultRow& row) {
    QString rentalId = row.text(0);
    const std::optional<size_t> found = at.find(rentalId);
    if (!found) return;
    RentalPayment& payment = views[*found].payments.emplace_back();
    payment.rentalId = std::move(rentalId);
    payment.amount = row.real(1);
  });
  return views;
}

std::vector<RentalView> RentalRepository::needingAttention() const {
  // Read once, so that every rental is judged at the same moment even if midnight passes during
  // the loop.
  const QDateTime moment = now();
  std::vector<RentalView> views = all();
  // The filter runs in memory so that the rule stays in RentalView alone. Erasing keeps the order
  // of the others, newest first.
  std::erase_if(views, [&](const RentalView& view) { return !view.needsAttention(moment); });
  return views;
}

// The one rental's rows only: the detail dialog reads it again after every action.
std::optional<RentalView> RentalRepository::find(const QString& id) const {
  const auto database = database_.db();
  std::vector<Rental> rentals = sql::select(*database, database->rentals(), QStringLiteral("WHERE id = ?"), {id});
  if (rentals.empty()) return std::nullopt;
  // The fee per day is read here and not by all(), so suggestedLateFee() is meaningful only on a
  // view from find(): on a listed one it gives 0.
  return RentalView{
      .rental = std::move(rentals.front()),
      .items = sql::select(*database, database->rentalItems(), QStringLiteral("WHERE rental_id = ?"), {id}),
      .payments = sql::select(*database, database->rentalPayments(), QStringLiteral("WHERE rental_id = ? ORDER BY paid_at"),
                              {id})};
}

QString RentalRepository::create(const RentalDraft& draft, const std::optional<TakingId>& rental) const {
  const auto database = database_.db();
  // The id is settled before the block, so a caller that tries again with the same TakingId aims
  // at the same rental.
  const TakingId taking = rental.value_or(TakingId::fresh());
  const QString& id = taking.id;
  // One moment serves for the creation, the hand-over and the first payment, so a rental handed
  // over at once carries the same time in each.
  const QDateTime moment = now();
  const ShopTimeZone shopZone = database_.shopTimeZone();
  // Locked as every taking is: the first payment's cash session cannot close in between.
  SettledCommit::once(*database, "rentals", taking, [&] {
    // The reference is drawn inside the block, under the same lock as the row that uses it.
    RentalsCompanion row = RentalsCompanion::insert({.id = id,
                                                     .reference = nextReference(),
                                                     .customerName = draft.customerName,
                                                     .startDate = draft.startDate,
                                                     .dueDate = draft.dueDate,
                                                     .status = draft.handOverNow ? QStringLiteral("ongoing")
                                                                                 : QStringLiteral("reserved"),
                                                     .totalPrice = draft.totalPrice,
                                                     .createdAt = moment,
                                                     .updatedAt = moment});
    row.customerId = draft.customerId;
    row.customerPhone = draft.customerPhone;
    // A reserved rental has no hand-over time until handOver() writes it.
    row.handedOverAt = draft.handOverNow ? std::optional(moment) : std::nullopt;
    row.deposit = draft.deposit;
    // A deposit of 3000 starts as "held" and one of 0 as "none"; markReturned() later replaces
    // this with the final state.
    row.depositStatus = draft.deposit > 0 ? QStringLiteral("held") : QStringLiteral("none");
    row.lateFeePerDay = draft.lateFeePerDay;
    row.notes = draft.notes;
    row.createdBy = userName_;
    // The rental goes in before its items and payment, which refer to its id.
    sql::insert(*database, database->rentals(), row);
    for (const RentalLine& line : draft.lines) {
      // Name and price are copied into the item, so a line typed freely, without a product id, is
      // stored like the others.
      RentalItemsCompanion item = RentalItemsCompanion::insert(
          {.id = newId(), .rentalId = id, .productName = line.productName, .price = line.price});
      item.productId = line.productId;
      item.quantity = qint64(line.quantity);
      sql::insert(*database, database->rentalItems(), item);
    }
    // A first payment of 0 writes no payment row. The payment has an id of its own; the taking's
    // id belongs to the rental.
    if (draft.firstPayment > 0) {
      insertPayment(newId(), id, draft.paymentMethod, std::nullopt, draft.firstPayment, moment, shopZone);
    }
  });
  return id;
}

QString RentalRepository::nextReference() const {
  const auto database = database_.db();
  // The used references are passed as a function, so the whole table is read only if the counter
  // calls it.
  return SequenceCounter::nextReference(*database, QStringLiteral("rental"), QStringLiteral("L"), [&] {
    QStringList references;
    database->executor().run(QStringLiteral("SELECT reference FROM rentals"), {},
                             [&](const ResultRow& row) { references << row.text(0); });
    return references;
  });
}

// With empty changes this only moves updatedAt, as addPayment() needs. Unlike takeStep() it does
// not look at the status.
void RentalRepository::touch(const QString& id, RentalsCompanion changes) const {
  const auto database = database_.db();
  changes.updatedAt = now();
  // Nothing waits on its count: inside a payment's block it goes with the block's other writes.
  sql::updateSent(*database, database->rentals(), changes, QStringLiteral("id = ?"), {id});
}

// The status is tested in the update itself, with no read beforehand that could go stale. If two
// tills return the same rental, the first update moves it from "ongoing" and counts 1, so Done;
// the second no longer matches and counts 0, so Changed.
RentalRepository::Outcome RentalRepository::takeStep(const QString& id, const QString& from,
                                                 RentalsCompanion changes) const {
  const auto database = database_.db();
  changes.updatedAt = now();
  // The fixed list of open statuses also stops a caller whose `from` is "returned" or "cancelled":
  // such an update matches no row.
  const qint64 moved = sql::update(*database, database->rentals(), changes,
                                   QStringLiteral("id = ? AND status = ? AND status IN ('reserved', 'ongoing')"),
                                   {id, from});
  // An id that no longer exists counts 0 too and is answered as Changed.
  return moved == 0 ? Outcome::Changed : Outcome::Done;
}

RentalRepository::Outcome RentalRepository::handOver(const QString& id) const {
  RentalsCompanion changes;
  changes.handedOverAt = now();
  changes.status = QStringLiteral("ongoing");
  return takeStep(id, QStringLiteral("reserved"), changes);
}

// Only the due date is sent. Lateness is computed from it at each reading, so a later date can end
// the lateness with no other field to update.
RentalRepository::Outcome RentalRepository::extend(const QString& id, const QString& from,
                                                   const QDateTime& dueDate) const {
  RentalsCompanion changes;
  changes.dueDate = dueDate;
  return takeStep(id, from, changes);
}

// Once only: a second return, from a screen loaded before the first, would overwrite the late fee
// and the deposit kept by the first.
RentalRepository::Outcome RentalRepository::markReturned(const QString& id, bool hasDeposit, double kept,
                                                         double lateFee) const {
  RentalsCompanion changes;
  changes.returnedAt = now();
  changes.status = QStringLiteral("returned");
  changes.depositKept = kept;
  // The late fee becomes part of the balance, so a rental can still owe money once returned;
  // takingAllowed() leaves room for that.
  changes.lateFee = lateFee;
  // With a deposit of 5000, keeping 2000 gives "kept" and keeping 0 gives "returned". A deposit
  // kept in part also counts as "kept"; depositKept tells how much.
  changes.depositStatus = !hasDeposit ? QStringLiteral("none") : kept > 0 ? QStringLiteral("kept") : QStringLiteral("returned");
  return takeStep(id, QStringLiteral("ongoing"), changes);
}

// Only the status changes: payments already recorded stay as they are.
RentalRepository::Outcome RentalRepository::cancel(const QString& id, const QString& from) const {
  RentalsCompanion changes;
  changes.status = QStringLiteral("cancelled");
  return takeStep(id, from, changes);
}

void RentalRepository::insertPayment(const QString& paymentId, const QString& id, const QString& method,
                                     const std::optional<QString>& note, double amount, const QDateTime& at,
                                     const ShopTimeZone& shopZone) const {
  const auto database = database_.db();
  // Read inside the caller's block, so the session stamped on the payment is the one active at the
  // time of writing.
  const std::optional<QString> cashSessionId = database_.activeCashSessionId();
  const QDateTime paidAt = ClosedCashSession::takingMoment(*database, cashSessionId, at, shopZone);
  RentalPaymentsCompanion payment =
      RentalPaymentsCompanion::insert({.id = paymentId, .rentalId = id, .amount = amount, .paidAt = paidAt});
  payment.method = method;
  payment.note = note;
  payment.createdBy = userName_;
  payment.cashSessionId = cashSessionId;
  // The condition goes with the insert itself, so the session is checked at the moment the row is
  // written.
  sql::insertGuarded(*database, database->rentalPayments(), payment,
                     ClosedCashSession::stampedSessionOpen(QStringLiteral("cash_session_id")),
                     ClosedCashSession::stampingRefused());
}

bool RentalRepository::takingAllowed(const RentalView& seen, double amount) const {
  // Read again inside the block: `seen` may be older than another till's payment or return.
  const std::optional<RentalView> stored = find(seen.rental.id);
  if (!stored) return false;
  const QString& status = stored->rental.status;
  // A returned rental still takes what it owes, once the screen shows it returned.
  if (status == QLatin1String("cancelled") || (status == QLatin1String("returned") && seen.rental.status != status)) {
    return false;
  }
  // Compared as whole centimes, since two equal sums held as doubles may differ in their last
  // digits.
  const qint64 balance = centimes(stored->balance());
  // An unmoved balance accepts any amount. If the screen showed 5000 and another till has since
  // taken 3000, the stored balance is 2000: a payment of 2000 passes, one of 2500 is refused.
  return balance == centimes(seen.balance()) || centimes(amount) <= balance;
}

RentalRepository::Outcome RentalRepository::addPayment(const RentalView& seen, const QString& method,
                                                       const std::optional<QString>& note, double amount,
                                                       const std::optional<TakingId>& payment) const {
  const auto database = database_.db();
  // The payment row takes the taking's own id, by which a repeated attempt finds it.
  const TakingId taking = payment.value_or(TakingId::fresh());
  const ShopTimeZone shopZone = database_.shopTimeZone();
  // One locked block: the check and the payment, so that two tills cannot both pass the check; and
  // a failure reported as "nothing recorded" leaves no payment behind to be taken twice.
  return SettledCommit::once(*database, "rental_payments", taking, Outcome::Done, [&] {
    // Must come before any write: Changed promises that nothing was written.
    if (!takingAllowed(seen, amount)) return Outcome::Changed;
    insertPayment(taking.id, seen.rental.id, method, note, amount, now(), shopZone);
    // The payment lives in another table; this marks the rental itself as updated.
    touch(seen.rental.id, {});
    return Outcome::Done;
  });
}

RentalRepository::Outcome RentalRepository::deletePayment(const QString& paymentId) const {
  const auto database = database_.db();
  // In the locked block, as the closing of a cash session is: a payment is never removed from a
  // session that closes meanwhile.
  return AtomicWrites::atomically(*database, [&] {
    // Read inside the block, for the session and the time that the check below needs.
    const std::optional<RentalPayment> payment = rows::byId(*database, &AppDatabase::rentalPayments, paymentId);
    // Already deleted, by a second click or another till: the wanted state is reached.
    if (!payment) return Outcome::Done;
    // A payment taken without a session has no session id, so its time is given as well.
    if (ClosedCashSession::holds(*database, payment->cashSessionId, payment->paidAt)) return Outcome::ClosedCashSession;
    rows::remove(*database, &AppDatabase::rentalPayments, paymentId);
    return Outcome::Done;
  });
}

std::vector<Product> RentalRepository::rentableProducts() const {
  const auto database = database_.db();
  return sql::select(*database, database->products(),
                     QStringLiteral("WHERE is_rentable = ? AND parent_id IS NULL ORDER BY name"), {true});
}

}  // namespace zivora::app
