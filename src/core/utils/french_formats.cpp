#include "core/utils/french_formats.h"

#include <QLocale>
#include <cmath>

namespace zivora {

namespace {

const QLocale& french() {
  static const QLocale locale(QLocale::French, QLocale::France);
  return locale;
}

}  // namespace

QString formatMoney(double amount) {
  // Rounded once to the centime (halves away from zero), so that -0.004 is "0,00", not "-0,00".
  const double centimes = std::round(amount * 100.0);
  const QString digits = QString::number(std::fabs(centimes) / 100.0, 'f', 2);
  const qsizetype units = digits.size() - 3;
  QString text;
  text.reserve(digits.size() + units / 3 + 1);
  if (centimes < 0) text += u'-';
  for (qsizetype i = 0; i < units; ++i) {
    if (i > 0 && (units - i) % 3 == 0) text += QChar(kThousandsSeparator);
    text += digits[i];
  }
  text += u',';
  text += QStringView(digits).last(2);
  return text;
}

QString formatDinars(double amount) { return formatMoney(amount) + QStringLiteral(" DA"); }

QString formatDayTime(const QDateTime& moment) {
  return french().toString(moment, QStringLiteral("ddd d MMM yyyy \u00B7 HH:mm"));
}

QString formatDate(QDate day) { return french().toString(day, QStringLiteral("d MMM yyyy")); }

}  // namespace zivora
