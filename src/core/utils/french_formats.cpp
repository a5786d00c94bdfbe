/*
 * Writes amounts, quantities and dates as French text. The money formats go through grouped(),
 * which rounds before it builds any text, while the plain ones round to whole units without
 * grouping. Day and month names come from frenchLocale(), whatever the computer's own language.
 */
#include "core/utils/french_formats.h"

#include <QLocale>
#include <cmath>

namespace zivora {

const QLocale& frenchLocale() {
  static const QLocale locale(QLocale::French, QLocale::France);
  return locale;
}

namespace {

// The amount rounded once to `decimals` places (halves away from zero, so that -0.004 is "0,00",
// not "-0,00"), its units grouped by three.
QString grouped(double amount, int decimals, QChar separator = QChar(kThousandsSeparator)) {
  const double scale = std::pow(10.0, decimals);
  // The sign is taken from this rounded value and the digits from its absolute value, so an amount
  // that rounds to zero gets no minus.
  const double rounded = std::round(amount * scale);
  const QString digits = QString::number(std::fabs(rounded) / scale, 'f', decimals);
  // Leaves out the decimals and the point: 1234567.891 at two places gives "1234567.89", 10
  // characters, so 7 units. Separators then go before indexes 1 and 4, where 6 and 3 digits
  // remain.
  const qsizetype units = decimals > 0 ? digits.size() - decimals - 1 : digits.size();
  QString text;
  text.reserve(digits.size() + units / 3 + 1);
  if (rounded < 0) text += u'-';
  for (qsizetype i = 0; i < units; ++i) {
    if (i > 0 && (units - i) % 3 == 0) text += separator;
    text += digits[i];
  }
  if (decimals > 0) {
    text += u',';
    text += QStringView(digits).last(decimals);
  }
  return text;
}

}  // namespace

QString formatMoney(double amount) { return grouped(amount, 2); }

QString formatDinars(double amount) { return formatMoney(amount) + QStringLiteral(" DA"); }

QString formatWholeAmount(double amount) { return grouped(amount, 0); }

QString formatWholeDinars(double amount) { return formatWholeAmount(amount) + QStringLiteral(" DA"); }

QString formatEditableAmount(double amount) {
  // Decided on rounded centimes: 12.004 gives 1200 and shows "12", while 12.5 gives 1250 and shows
  // "12,50".
  const bool whole = std::llround(amount * 100.0) % 100 == 0;
  return grouped(amount, whole ? 0 : 2, QChar(u' '));
}

QString formatPlainAmount(double amount) { return QString::number(std::llround(amount)); }

QString formatPlainDinars(double amount) { return formatPlainAmount(amount) + QStringLiteral(" DA"); }

QString formatDayTime(const QDateTime& moment) {
  return frenchLocale().toString(moment, QStringLiteral("ddd d MMM yyyy \u00B7 HH:mm"));
}

QString formatDayMonthTime(const QDateTime& moment) {
  return frenchLocale().toString(moment, QStringLiteral("ddd d MMM \u00B7 HH:mm"));
}

QString formatDate(QDate day) { return frenchLocale().toString(day, QStringLiteral("d MMM yyyy")); }

QString unbroken(QString text) { return text.replace(u' ', u'\u00A0'); }

QString inGuillemets(const QString& text) { return QStringLiteral("«\u00A0%1\u00A0»").arg(text); }

QString formatWeekdayDate(QDate day) { return frenchLocale().toString(day, QStringLiteral("ddd d MMM yyyy")); }

QString formatQuantity(double quantity) {
  // Whole quantities go through an integer to keep plain digits, since the shortest form below may
  // choose an exponent. The bound keeps the cast within qint64.
  if (std::isfinite(quantity) && quantity == std::trunc(quantity) && std::fabs(quantity) < 1e15)
    return QString::number(qint64(quantity));
  return QString::number(quantity, 'g', QLocale::FloatingPointShortest);
}

}  // namespace zivora
