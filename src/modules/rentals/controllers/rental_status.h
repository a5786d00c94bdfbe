// How a list row and the detail header present a rental: the first rule that holds gives its label and colour.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include "modules/rentals/repositories/rental_view.h"

namespace zivora::app {

struct RentalStatus {
  QString label;
  QColor colour;

  static RentalStatus of(const RentalView& view, const QDateTime& now);
  // The longest label a status may take (a late one's days aside), for the room a list keeps for it.
  static QString longestLabel();
};

}  // namespace zivora::app
