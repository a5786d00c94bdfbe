#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace zivora {

// Value texts of the records' text forms: a text unchanged, "null" for an empty value,
// "true"/"false", decimal integers, reals as formatReal writes them, and date-times as
// "2024-03-05 14:07:09.000" in their own zone, with "Z" after a UTC date-time.
inline QString valueText(const QString& value) { return value; }
inline QString valueText(qint64 value) { return QString::number(value); }
QString valueText(double value);
inline QString valueText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString valueText(const QDateTime& value);
template <typename T>
QString valueText(const std::optional<T>& value) {
  return value ? valueText(*value) : QStringLiteral("null");
}

}  // namespace zivora
