// The money and date texts of the French screens: one writing of each for the whole program.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zivora {

// The narrow no-break space (U+202F) that groups the thousands of an amount.
inline constexpr char16_t kThousandsSeparator = u'\u202F';

// Rounded to the centime: two decimals after ",", thousands grouped by U+202F, "-" before a
// negative amount (one that rounds to 0 is "0,00"). 1234567.891 gives "1 234 567,89".
QString formatMoney(double amount);
// formatMoney() followed by " DA".
QString formatDinars(double amount);
// Rounded to the dinar (halves away from zero), grouped as formatMoney(), followed by " DA":
// 1234567.5 gives "1 234 568 DA".
QString formatWholeDinars(double amount);
// Rounded to the dinar (halves away from zero), not grouped, followed by " DA": the till's short
// amounts, 1234.5 gives "1235 DA".
QString formatPlainDinars(double amount);
// Abbreviated French day and month, 24-hour clock: "dim. 13 déc. 2026 · 19:24".
QString formatDayTime(const QDateTime& moment);
// "13 déc. 2026".
QString formatDate(QDate day);

}  // namespace zivora
