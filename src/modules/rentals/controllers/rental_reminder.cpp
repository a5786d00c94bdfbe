/*
 * Builds the French message from the rental's reference, items, customer and due date, choosing
 * between two wordings by whether it is late at `now`. The amount still owed appears in the late
 * wording alone, and only when it is above 0.
 */
#include "modules/rentals/controllers/rental_reminder.h"

#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"

namespace zivora::app {

QString RentalReminder::text(const RentalView& view, const QString& shopName, const QDateTime& now) {
  const Rental& rental = view.rental;
  const QString what = rental.reference + QStringLiteral(" (") + view.itemsLabel() + QStringLiteral(")");
  QString text = QStringLiteral("Bonjour ") + isolated(rental.customerName);
  if (view.isLate(now)) {
    text += QStringLiteral(", la location ") + what + QStringLiteral(" devait être rendue le ") +
            formatDayMonthTime(rental.dueDate) + QStringLiteral(". Merci de nous la rapporter au plus vite.");
    if (view.balance() > 0) text += QStringLiteral(" Reste à régler : ") + formatWholeDinars(view.balance()) + QStringLiteral(".");
    text += QStringLiteral(" ") + shopName;
  } else {
    text += QStringLiteral(", petit rappel : la location ") + what + QStringLiteral(" est à rendre le ") +
            formatDayMonthTime(rental.dueDate) + QStringLiteral(". Merci ! ") + shopName;
  }
  // With an empty shop name both wordings end in a space, removed here.
  return text.trimmed();
}

}  // namespace zivora::app
