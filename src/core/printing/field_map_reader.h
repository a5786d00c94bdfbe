// Typed reading of one stored receipt template field map, with a default for each key.
#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>
#include <optional>

namespace zivora::printing {

// A missing or null key yields the caller's default; a value of another JSON type throws
// TemplateTypeError, so a damaged template fails instead of printing something half-right.
class FieldMapReader {
 public:
  explicit FieldMapReader(const QJsonObject& map) : map_(map) {}

  // Absent when the key is missing or null.
  std::optional<QString> optionalText(QLatin1StringView key) const;
  QString text(QLatin1StringView key, const QString& fallback) const;
  bool flag(QLatin1StringView key, bool fallback) const;
  double real(QLatin1StringView key, double fallback) const;
  // A number truncated toward zero, saturated to the int range.
  int whole(QLatin1StringView key, int fallback) const;

 private:
  const QJsonObject& map_;
};

}  // namespace zivora::printing
