/*
 * Readers that pick a conversion by the JSON type of one value, holding no state between calls.
 * The amount reader builds on dbl and the count reader on intOr, each adding a sign check;
 * textForm supplies the texts for str, strOr and strings, and the wording of two error messages.
 * Bad input takes one of two ways out: a fallback, none or empty result, or a FormatError from
 * dbl, amount and count, which passes through to whoever reads the record.
 */
#include "platform_client/json_readers.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "platform_client/format_error.h"

namespace zivora::json {

int intOr(const QJsonValue& value, int fallback) {
  if (value.isDouble()) {
    const double whole = std::trunc(value.toDouble());
    // The range is tested before the cast, since casting an out-of-range double to int is
    // undefined. Truncation comes first, so 2147483647.9 still fits.
    if (std::isfinite(whole) && whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()) {
      return static_cast<int>(whole);
    }
    return fallback;
  }
  if (value.isString()) {
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = value.toString();
    // The pattern refuses "12.5", which gives the fallback, although the number 12.5 gives 12.
    if (!wholeNumber.match(text).hasMatch()) return fallback;
    bool ok = false;
    const int number = text.toInt(&ok);
    // Digits alone do not ensure a fit: "3000000000" passes the pattern but overflows int, so the
    // fallback is returned.
    return ok ? number : fallback;
  }
  return fallback;
}

std::optional<double> dbl(const QJsonValue& value) {
  if (value.isDouble()) return value.toDouble();
  if (value.isString()) {
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    if (!ok) throw FormatError("Invalid double: \"" + value.toString().toStdString() + "\"");
    return number;
  }
  return std::nullopt;
}

std::optional<double> amount(const QJsonValue& value) {
  const std::optional<double> number = dbl(value);
  if (number && !(std::isfinite(*number) && *number >= 0)) {
    throw FormatError("Invalid amount: " + textForm(value).toStdString());
  }
  return number;
}

int count(const QJsonValue& value) {
  const int number = intOr(value);
  // The sign is tested after truncation: -0.5 becomes 0 and passes, -1 throws.
  if (number < 0) throw FormatError("Invalid stock: " + textForm(value).toStdString());
  return number;
}

bool boolOr(const QJsonValue& value, bool fallback) {
  if (value.isBool()) return value.toBool();
  if (value.isDouble()) return value.toDouble() != 0;
  if (value.isString()) {
    const QString text = value.toString();
    // Any other text, such as "yes", is false even when the fallback is true.
    return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  }
  return fallback;
}

QString textForm(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::String:
      return value.toString();
    case QJsonValue::Bool:
      return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
      const double number = value.toDouble();
      // The bound also keeps the cast to qint64 in range: 12.0 gives "12", while 1e15 goes to the
      // general form below.
      if (std::trunc(number) == number && std::abs(number) < 1e15) return QString::number(static_cast<qint64>(number));
      return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Array:
      return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
      return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
      break;
  }
  return QStringLiteral("null");
}

std::optional<QString> str(const QJsonValue& value) {
  // Tested first because textForm would turn null into the text "null".
  if (value.isNull() || value.isUndefined()) return std::nullopt;
  return textForm(value);
}

QString strOr(const QJsonValue& value, const QString& fallback) {
  if (value.isNull() || value.isUndefined()) return fallback;
  return textForm(value);
}

std::optional<QDateTime> date(const QJsonValue& value) {
  if (!value.isString()) return std::nullopt;
  const QDateTime parsed = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
  if (!parsed.isValid()) return std::nullopt;
  return parsed;
}

QJsonObject obj(const QJsonValue& value) { return value.isObject() ? value.toObject() : QJsonObject(); }

QStringList strings(const QJsonValue& value) {
  QStringList texts;
  if (!value.isArray()) return texts;
  for (const QJsonValue& element : value.toArray()) texts.append(textForm(element));
  return texts;
}

}  // namespace zivora::json
