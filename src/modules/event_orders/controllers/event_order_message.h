// The message prepared for an order's customer: "ready to collect" once the order is ready, a confirmation before.
#pragma once

#include <QString>

#include "modules/event_orders/repositories/event_order_view.h"

namespace zivora::app {

class EventOrderMessage {
 public:
  // Ends with the shop's name, or with the last sentence's period when the shop has none.
  static QString text(const EventOrderView& view, const QString& shopName);
};

}  // namespace zivora::app
