/*
 * Builds the texts of an online order from its fields; orderCardText() joins the results of the
 * other two with the status label and total.
 */
#include "modules/online_orders/views/order_texts.h"

#include <QStringList>

#include "core/sync/local_order.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/online_orders/controllers/order_status.h"

namespace zivora::app {

QString orderTitle(const LocalOrder& order) { return QStringLiteral("#") + order.orderNumber; }

QString orderSummary(const LocalOrder& order) {
  // Empty fields add no part, so no separator is left dangling; size() counts the order's lines,
  // not the quantities in them.
  QStringList parts;
  if (!order.customerName.isEmpty()) parts.append(isolated(order.customerName));
  if (!order.customerPhone.isEmpty()) parts.append(leftToRight(order.customerPhone));
  if (!order.items.empty()) parts.append(QString::number(order.items.size()) + QStringLiteral(" article(s)"));
  return parts.join(QStringLiteral(" · "));
}

QString orderCardText(const LocalOrder& order) {
  return QStringList{orderTitle(order), OrderStatus::of(order.status).label, orderSummary(order),
                     formatDinars(order.total)}
      .join(QStringLiteral(", "));
}

}  // namespace zivora::app
