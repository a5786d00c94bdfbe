// How a list row, a chip or a dialog header presents an order: the first rule that holds gives its label and colour.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include "modules/event_orders/repositories/event_order_view.h"

namespace zivora::app {

struct EventOrderStatus {
  QString label;
  QColor colour;

  // Late, today and tomorrow hold for open orders only, so a delivered order reads "Livrée" whatever its date.
  static EventOrderStatus of(const EventOrderView& view, const QDateTime& now);
};

}  // namespace zivora::app
