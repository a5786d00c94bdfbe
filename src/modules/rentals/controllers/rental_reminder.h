// The reminder sent to a rental's customer: a call to bring the items back when late, a friendly reminder otherwise.
#pragma once

#include <QDateTime>
#include <QString>

#include "modules/rentals/repositories/rental_view.h"

namespace zivora::app {

class RentalReminder {
 public:
  // Ends with the shop's name, or with the last sentence when the shop has none.
  static QString text(const RentalView& view, const QString& shopName, const QDateTime& now);
};

}  // namespace zivora::app
