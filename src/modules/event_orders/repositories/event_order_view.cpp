/*
 * Derives everything the screens ask of one loaded order from its stored fields, with no database
 * access: its edit fingerprint, its sums, its article label and its place relative to a given
 * moment. Amounts are turned into whole centimes before they are added or compared. The day tests
 * all pass through isOpen(), so a closed order is never due today, due tomorrow or late.
 */
#include "modules/event_orders/repositories/event_order_view.h"

#include <QStringList>
#include <algorithm>

#include "core/database/centimes.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"

namespace zivora::app {

namespace {

qint64 paidCentimes(const std::vector<EventOrderPayment>& payments) {
  qint64 sum = 0;
  for (const EventOrderPayment& payment : payments) sum += centimes(payment.amount);
  return sum;
}

}  // namespace

QStringList EventOrderView::version() const {
  QStringList ids;
  for (const EventOrderItem& item : items) ids << item.id;
  // Sorted so that the same articles read in another order still give the same version.
  ids.sort();
  return QStringList{order.customerId.value_or(QString()),
                     order.customerName,
                     order.customerPhone.value_or(QString()),
                     order.customerAddress.value_or(QString()),
                     order.eventType.value_or(QString()),
                     order.dueAt.toString(Qt::ISODateWithMs),
                     order.delivery ? QStringLiteral("delivery") : QStringLiteral("pick-up"),
                     QString::number(centimes(order.total)),
                     order.notes.value_or(QString())} +
         ids;
}

double EventOrderView::paid() const { return dinars(paidCentimes(payments)); }

double EventOrderView::balance() const {
  // An order of 5 000 with 6 000 paid gives -1 000 here, which the max turns into 0.
  return dinars(std::max<qint64>(centimes(order.total) - paidCentimes(payments), 0));
}

QString EventOrderView::itemsLabel() const {
  QStringList parts;
  for (const EventOrderItem& item : items) {
    parts << (item.quantity == 1 ? isolated(item.productName)
                                 : formatQuantity(item.quantity) + QStringLiteral(" × ") + isolated(item.productName));
  }
  return parts.join(QStringLiteral(", "));
}

bool EventOrderView::isOpen() const {
  return order.status != QLatin1String("delivered") && order.status != QLatin1String("cancelled");
}

bool EventOrderView::isToday(const QDateTime& now) const { return isOpen() && order.dueAt.date() == now.date(); }

bool EventOrderView::isTomorrow(const QDateTime& now) const {
  return isOpen() && order.dueAt.date() == now.date().addDays(1);
}

// With `now` at 15:00, an order due at 10:00 the same day counts as today's, not as late; one due
// the evening before is late.
bool EventOrderView::isLate(const QDateTime& now) const { return isOpen() && order.dueAt < now && !isToday(now); }

bool EventOrderView::needsAttention(const QDateTime& now) const {
  return isToday(now) || isTomorrow(now) || isLate(now);
}

}  // namespace zivora::app
