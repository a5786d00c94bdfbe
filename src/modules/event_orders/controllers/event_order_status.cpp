/*
 * Turns an order and a moment into a label and a colour through a chain of early returns, where
 * the order of the tests decides.
 */
#include "modules/event_orders/controllers/event_order_status.h"

#include "config/app_colors.h"

namespace zivora::app {

EventOrderStatus EventOrderStatus::of(const EventOrderView& view, const QDateTime& now) {
  // Dates are tested before the status, so a ready order due today reads "Aujourd’hui", not
  // "Prête".
  if (view.isLate(now)) return {QStringLiteral("En retard"), AppColors::error};
  if (view.isToday(now)) return {QStringLiteral("Aujourd’hui"), AppColors::warning};
  if (view.isTomorrow(now)) return {QStringLiteral("Demain"), AppColors::sky};
  const QString& status = view.order.status;
  if (status == QLatin1String("in_progress")) return {QStringLiteral("En préparation"), AppColors::primary};
  if (status == QLatin1String("ready")) return {QStringLiteral("Prête"), AppColors::success};
  if (status == QLatin1String("delivered")) return {QStringLiteral("Livrée"), AppColors::slate};
  if (status == QLatin1String("cancelled")) return {QStringLiteral("Annulée"), AppColors::mutedText};
  // Reached by "pending" and by a status that none of the tests above names.
  return {QStringLiteral("À préparer"), AppColors::accent};
}

}  // namespace zivora::app
