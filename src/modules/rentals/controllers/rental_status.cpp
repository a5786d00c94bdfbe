/*
 * Maps a rental to a label and colour by testing rules in order. The date-based rules come before
 * the plain status, so a late rental reads as late and not as "Chez le client".
 */
#include "modules/rentals/controllers/rental_status.h"

#include "config/app_colors.h"

namespace zivora::app {

QString RentalStatus::longestLabel() { return QStringLiteral("À rendre aujourd’hui"); }

RentalStatus RentalStatus::of(const RentalView& view, const QDateTime& now) {
  if (view.isLate(now)) return {QStringLiteral("En retard · %1 j").arg(view.lateDays(now)), AppColors::error};
  if (view.dueToday(now)) return {longestLabel(), AppColors::warning};
  if (view.toHandOver(now)) return {QStringLiteral("À remettre"), AppColors::sky};
  const QString& status = view.rental.status;
  if (status == QLatin1String("reserved")) return {QStringLiteral("Réservée"), AppColors::sky};
  if (status == QLatin1String("ongoing")) return {QStringLiteral("Chez le client"), AppColors::primary};
  if (status == QLatin1String("returned")) return {QStringLiteral("Rendue"), AppColors::success};
  // Any status not named above ends here, not just a cancelled one.
  return {QStringLiteral("Annulée"), AppColors::mutedText};
}

}  // namespace zivora::app
