// The event orders with their articles and payments: reading them, saving an order, moving it through its stages, and its payments.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/shop_time_zone.h"
#include "core/database/taking_id.h"
#include "modules/event_orders/repositories/event_order_view.h"

namespace zivora {

class DatabaseService;

namespace app {

// What the order form saves: no id for a new order. The deposit is recorded only above 0.
struct EventOrderDraft {
  std::optional<QString> id;
  // For an edit, the order as the form loaded it (EventOrderView::version).
  QStringList seenVersion;
  std::optional<QString> customerId;
  QString customerName;
  std::optional<QString> customerPhone;
  std::optional<QString> customerAddress;
  std::optional<QString> eventType;
  QDateTime dueAt;
  bool delivery = false;
  double total = 0;
  std::optional<QString> notes;
  std::vector<EventOrderLine> lines;
  double deposit = 0;
  QString depositMethod = QStringLiteral("cash");
};

// Stateless apart from the signed-in user's name written on new rows; every call blocks, runs on
// any thread, and lets database failures (and "Database not initialized") reach the caller. Bound
// parameters only.
class EventOrderRepository {
 public:
  using Clock = std::function<QDateTime()>;

  // Changed: what the action depends on is no longer as the screen that asked showed it (another
  // till handed the order over, cancelled it or took a payment meanwhile), or its status is final;
  // nothing was written.
  enum class Outcome { Done, ClosedCashSession, Changed };

  static inline const QString kClosedCashSession = QStringLiteral(
      "Ce versement appartient à une caisse déjà clôturée : il ne peut plus être supprimé.");

  EventOrderRepository(DatabaseService& database, std::optional<QString> userName, Clock clock = {});

  // Every order by due time, in three queries whatever their number.
  std::vector<EventOrderView> all() const;
  std::optional<EventOrderView> find(const QString& id) const;
  // Creates or updates the order and replaces all its articles, in one locked block; answers its id.
  // An edit writes nothing and is refused when the order is gone, delivered or cancelled, or was
  // saved on another till since the form loaded it (EventOrderChanged), or when its total is below
  // what was paid for the order by then (ShownError, totalBelowPaid). A stage moved or a payment
  // taken meanwhile is no reason to refuse it. A deposit into a cash session that another till
  // closed is refused (SaleRefused), writing nothing. A new order is stored under the id of
  // `created` (a new one when none is given) and settled by it (SettledCommit): an attempt whose
  // outcome was unknown is looked for first and not written again when found.
  QString save(const EventOrderDraft& draft, const std::optional<TakingId>& created = std::nullopt) const;
  // "Le total convenu ne peut pas être inférieur à ce qui a déjà été versé (6 000,00 DA)."
  static QString totalBelowPaid(double paid);
  // "C-0001", "C-0002"… "C-10000" after "C-9999".
  QString nextReference() const;

  // Moves the order from the status `from`, which must still be stored and be open, to `status`.
  // "delivered" stamps the delivery time, any other status clears it.
  Outcome setStatus(const QString& orderId, const QString& from, const QString& status) const;
  // The order still open: the balance taken (noted "Solde") when `payNow` is above 0, then
  // delivered, in one locked block. Changed when the order is no longer open, or when its balance
  // moved since `seen` and is now below `payNow`; a stage moved meanwhile does not matter. The
  // balance is stored under the id of `payment` (a new one when none is given) and settled by it
  // (SettledCommit), a hand-over with nothing to pay by the order delivered: an attempt whose
  // outcome was unknown is looked for first and not written again when found.
  Outcome deliver(const EventOrderView& seen, const QString& method, double payNow,
                  const std::optional<TakingId>& payment = std::nullopt) const;
  // A payment to the order still open, in one locked block; refused and settled as deliver() is.
  Outcome addPayment(const EventOrderView& seen, double amount, const QString& method,
                     const std::optional<TakingId>& payment = std::nullopt) const;
  // Refused when the payment counts in a cash session already closed, or when its order was
  // delivered meanwhile; a payment gone is done.
  Outcome deletePayment(const QString& paymentId) const;

  static QString statusLabel(const QString& status);

 private:
  QDateTime now() const;
  // Inside the caller's locked block: the order as stored, when `amount` may still be taken on
  // the strength of `seen` (the amount was typed against the balance it showed); none otherwise.
  std::optional<EventOrderView> takingAllowed(const EventOrderView& seen, double amount) const;
  // One payment stamped with the till's cash session, inside the caller's locked block; the
  // order's row is not written. SaleRefused (ClosedCashSession) when another till closed that
  // session. Paid now, or without a session at the first moment from now that no closed
  // session's span covers, within the shop's day in `shopZone`.
  void insertPayment(const QString& paymentId, const QString& orderId, const QString& method,
                     const std::optional<QString>& note, double amount, const ShopTimeZone& shopZone) const;

  DatabaseService& database_;
  std::optional<QString> userName_;
  Clock clock_;
};

}  // namespace app
}  // namespace zivora
