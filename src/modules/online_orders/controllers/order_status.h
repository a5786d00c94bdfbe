// The statuses of an online order in their fixed order, with the label and colour the orders page shows for each.
#pragma once

#include <QColor>
#include <QString>
#include <vector>

namespace zivora::app {

struct OrderStatus {
  QString value;
  QString label;
  QColor colour;

  // The filter chips in order: "Tous" (the empty value, every status) then the nine statuses.
  static const std::vector<OrderStatus>& filters();
  // The status of the table with that value; any other shows as its raw text, in grey.
  static OrderStatus of(const QString& value);
  // The statuses that come after `current` in the fixed order; an empty status, or one the table
  // does not know and so cannot place, is offered all nine.
  static std::vector<OrderStatus> offeredAfter(const QString& current);
};

}  // namespace zivora::app
