/*
 * Derives from one rental what the screens show: sums, late days and whether it needs attention.
 * Nothing is stored; each answer is computed from the rows and the moment passed in. The attention
 * rules build on lateDays() and the status, so a change there reaches the lists and the badge
 * count.
 */
#include "modules/rentals/repositories/rental_view.h"

#include <QStringList>
#include <algorithm>

#include "core/database/centimes.h"
#include "core/utils/left_to_right.h"

namespace zivora::app {

namespace {

qint64 paidCentimes(const std::vector<RentalPayment>& payments) {
  qint64 sum = 0;
  for (const RentalPayment& payment : payments) sum += centimes(payment.amount);
  return sum;
}

}  // namespace

double RentalView::paid() const { return dinars(paidCentimes(payments)); }

double RentalView::balance() const {
  // With a price of 10000, a late fee of 500 and 11000 paid, the difference is -500 and the
  // balance 0.
  return dinars(std::max<qint64>(centimes(rental.totalPrice) + centimes(rental.lateFee) - paidCentimes(payments), 0));
}

QString RentalView::itemsLabel() const {
  QStringList parts;
  for (const RentalItem& item : items) {
    parts << (item.quantity < 2 ? isolated(item.productName)
                                : QString::number(item.quantity) + QStringLiteral(" × ") + isolated(item.productName));
  }
  return parts.join(QStringLiteral(", "));
}

bool RentalView::isOpen() const {
  return rental.status == QLatin1String("reserved") || rental.status == QLatin1String("ongoing");
}

int RentalView::lateDays(const QDateTime& now) const {
  // The return date comes first, so a returned rental's count stops growing. A cancelled rental
  // without one gives 0.
  QDate end;
  if (rental.returnedAt) {
    end = rental.returnedAt->date();
  } else if (isOpen()) {
    end = now.date();
  } else {
    return 0;
  }
  // Due on the 10th and returned on the 12th gives 2; returned on the 8th gives -2, raised to 0.
  return int(std::max<qint64>(rental.dueDate.date().daysTo(end), 0));
}

bool RentalView::isLate(const QDateTime& now) const {
  return rental.status == QLatin1String("ongoing") && lateDays(now) > 0;
}

bool RentalView::dueToday(const QDateTime& now) const {
  return rental.status == QLatin1String("ongoing") && rental.dueDate.date() == now.date();
}

bool RentalView::toHandOver(const QDateTime& now) const {
  return rental.status == QLatin1String("reserved") && rental.startDate.date() <= now.date();
}

bool RentalView::needsAttention(const QDateTime& now) const { return isLate(now) || dueToday(now) || toHandOver(now); }

double RentalView::suggestedLateFee(const QDateTime& now) const {
  return rental.lateFeePerDay.value_or(0) * lateDays(now);
}

}  // namespace zivora::app
