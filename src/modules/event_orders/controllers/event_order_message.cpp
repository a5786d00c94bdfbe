/*
 * Builds the French text for an order's customer in one pass: a greeting by name, a sentence
 * chosen by whether the status is "ready", an amount when there is one to mention, and the shop's
 * name. It reads the view and stores nothing.
 */
#include "modules/event_orders/controllers/event_order_message.h"

#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"

namespace zivora::app {

QString EventOrderMessage::text(const EventOrderView& view, const QString& shopName) {
  const EventOrder& order = view.order;
  QString text = QStringLiteral("Bonjour ") + isolated(order.customerName);
  if (order.status == QLatin1String("ready")) {
    text += QStringLiteral(", votre commande ") + order.reference + QStringLiteral(" est prête") +
            (order.delivery ? QStringLiteral(" et sera livrée") : QStringLiteral(", vous pouvez passer la récupérer")) +
            QStringLiteral(".");
    // A settled order gets no amount sentence.
    if (view.balance() > 0)
      text += QStringLiteral(" Reste à régler : ") + formatWholeDinars(view.balance()) + QStringLiteral(".");
  } else {
    text += QStringLiteral(", nous vous confirmons votre commande ") + order.reference + QStringLiteral(" pour le ") +
            formatDayMonthTime(order.dueAt) + QStringLiteral(".");
    if (view.paid() > 0) text += QStringLiteral(" Acompte reçu : ") + formatWholeDinars(view.paid()) + QStringLiteral(".");
  }
  // With an empty shop name the joining space would be left hanging, so the end is trimmed.
  return (text + QStringLiteral(" ") + shopName).trimmed();
}

}  // namespace zivora::app
