// Forgiving readers of the platform's JSON answers: a missing or mistyped value gives a default, never a failure.
#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zivora::json {

// A number: its integer part (toward zero); a text holding a whole decimal integer: that integer;
// anything else (also a number out of range): the fallback.
int intOr(const QJsonValue& value, int fallback = 0);
// A number as a real; a text as a real, throwing FormatError when it is not a number; anything
// else none.
std::optional<double> dbl(const QJsonValue& value);
// A price or amount the shop stores: as dbl, but a negative or non-finite number (also the texts
// "nan" and "inf") throws FormatError.
std::optional<double> amount(const QJsonValue& value);
// A stock the shop stores: as intOr, but a negative number throws FormatError.
int count(const QJsonValue& value);
// A boolean itself; a number: not 0; a text: "1" or "true" in any case; anything else the fallback.
bool boolOr(const QJsonValue& value, bool fallback = false);
// Null (or absent) stays none; anything else its text form.
std::optional<QString> str(const QJsonValue& value);
QString strOr(const QJsonValue& value, const QString& fallback = {});
// A text holding an ISO-8601 date-time; none for anything else.
std::optional<QDateTime> date(const QJsonValue& value);
// A JSON object, else an empty one.
QJsonObject obj(const QJsonValue& value);
// The text forms of a list's elements; anything else an empty list.
QStringList strings(const QJsonValue& value);
// The text form of any value: texts as they are, whole numbers without a fraction, lists and
// objects as compact JSON.
QString textForm(const QJsonValue& value);

// Each element of a list that is a JSON object, read in order; other elements are skipped.
template <typename Reader>
auto list(const QJsonValue& value, Reader reader) {
  using Record = decltype(reader(QJsonObject()));
  std::vector<Record> records;
  if (!value.isArray()) return records;
  const QJsonArray array = value.toArray();
  records.reserve(array.size());
  for (const QJsonValue& element : array) {
    if (element.isObject()) records.push_back(reader(element.toObject()));
  }
  return records;
}

}  // namespace zivora::json
