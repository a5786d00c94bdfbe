// How a counted drawer compares with the cash expected in it.
#pragma once

namespace zivora {

enum class CashGap { Exact, Excess, Shortage };

// Counted minus expected: below one centime either way is exact.
CashGap cashGapOf(double difference);

}  // namespace zivora
