/*
 * Reads typed values from a JSON field map: a missing or null key yields the fallback, and a value
 * of another type throws TemplateTypeError instead of being converted. Text and whole-number reads
 * go through optionalText and real, which do their type checks.
 */
#include "core/printing/field_map_reader.h"

#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/printing/template_type_error.h"

namespace zivora::printing {

namespace {

bool absent(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }

// Copies the key by length, since a Latin-1 view need not be null-terminated.
[[noreturn]] void fail(QLatin1StringView key, const char* expected) {
  throw TemplateTypeError(std::string(key.data(), key.size()), expected);
}

}  // namespace

std::optional<QString> FieldMapReader::optionalText(QLatin1StringView key) const {
  const QJsonValue value = map_.value(key);
  if (absent(value)) return std::nullopt;
  if (!value.isString()) fail(key, "a text");
  return value.toString();
}

// A stored empty string counts as present and is returned, not replaced by the fallback.
QString FieldMapReader::text(QLatin1StringView key, const QString& fallback) const {
  return optionalText(key).value_or(fallback);
}

bool FieldMapReader::flag(QLatin1StringView key, bool fallback) const {
  const QJsonValue value = map_.value(key);
  if (absent(value)) return fallback;
  if (!value.isBool()) fail(key, "a boolean");
  return value.toBool();
}

double FieldMapReader::real(QLatin1StringView key, double fallback) const {
  const QJsonValue value = map_.value(key);
  if (absent(value)) return fallback;
  if (!value.isDouble()) fail(key, "a number");
  return value.toDouble();
}

int FieldMapReader::whole(QLatin1StringView key, int fallback) const {
  // Saturate first: converting an out-of-range double to int is undefined behaviour.
  constexpr double lowest = std::numeric_limits<int>::min();
  constexpr double highest = std::numeric_limits<int>::max();
  const double number = real(key, fallback);
  // Drops the fraction toward zero, then clamps: 2.9 gives 2, -2.9 gives -2 and 3e9 gives
  // 2147483647.
  return static_cast<int>(std::clamp(std::trunc(number), lowest, highest));
}

}  // namespace zivora::printing
