// The texts an online order's card and dialog show of it.
#pragma once

#include <QString>

namespace zivora {
struct LocalOrder;
}

namespace zivora::app {

// "#" and the order number.
QString orderTitle(const LocalOrder& order);
// The customer's name, the phone and, when the order has lines, their number followed by " article(s)".
QString orderSummary(const LocalOrder& order);
// What a screen reader says of the card: number, status, customer line and total.
QString orderCardText(const LocalOrder& order);

}  // namespace zivora::app
