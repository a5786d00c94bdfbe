// The money and date texts of the French screens: one writing of each for the whole program.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class QLocale;

namespace zivora {

// French as written in France: the month and day names of every date on screen, weeks from Monday.
const QLocale& frenchLocale();

// The narrow no-break space (U+202F) that groups the thousands of an amount.
inline constexpr char16_t kThousandsSeparator = u'\u202F';

// Rounded to the centime: two decimals after ",", thousands grouped by U+202F, "-" before a
// negative amount (one that rounds to 0 is "0,00"). 1234567.891 gives "1 234 567,89".
QString formatMoney(double amount);
// formatMoney() followed by " DA".
QString formatDinars(double amount);
// Rounded to the dinar (halves away from zero), grouped as formatMoney(): 1234567.5 gives
// "1 234 568".
QString formatWholeAmount(double amount);
// formatWholeAmount() followed by " DA".
QString formatWholeDinars(double amount);
// An amount as a form field starts with it, exact to the centime and read back by parseAmount():
// grouped by plain spaces, with "," and two decimals only when it has centimes. 1234.56 gives
// "1 234,56", 1500 gives "1 500".
QString formatEditableAmount(double amount);
// Rounded to the dinar (halves away from zero), not grouped: a price as its form field starts with
// it, 1234.5 gives "1235".
QString formatPlainAmount(double amount);
// formatPlainAmount() followed by " DA": the till's short amounts, 1234.5 gives "1235 DA".
QString formatPlainDinars(double amount);
// Abbreviated French day and month, 24-hour clock: "dim. 13 déc. 2026 · 19:24".
QString formatDayTime(const QDateTime& moment);
// The same without the year: "dim. 13 déc. · 19:24".
QString formatDayMonthTime(const QDateTime& moment);
// "13 déc. 2026".
QString formatDate(QDate day);
// `text` with its spaces made no-break, for a name or a moment a sentence must not cut in two ("ven. 18 déc. · 07:03").
QString unbroken(QString text);
// "« Boutique »", as a sentence quotes a name: no-break spaces keep the guillemets on the line of the words they hold.
QString inGuillemets(const QString& text);
// With the abbreviated day: "dim. 13 déc. 2026".
QString formatWeekdayDate(QDate day);
// A quantity: a whole number without decimals (2), any other in its shortest form with a point (1.5).
QString formatQuantity(double quantity);

}  // namespace zivora
