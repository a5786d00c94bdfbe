/*
 * Sorts a picture text into a web address or decoded bytes, and picks the first such text out of
 * an image value that may be a JSON list.
 */
#include "core/utils/picture_source.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zivora {

PictureSource PictureSource::of(const QString& pictureText) {
  QString text = pictureText.trimmed();
  if (text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"))) {
    return {QUrl(text), {}};
  }
  if (text.startsWith(QLatin1String("data:")) && text.contains(QLatin1Char(','))) {
    // Base64 holds no comma, so the data starts after the last one.
    text = text.mid(text.lastIndexOf(QLatin1Char(',')) + 1);
  }
  const QByteArray::FromBase64Result decoded =
      QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // One invalid character empties the bytes instead of leaving a partly decoded picture.
  return {std::nullopt, decoded ? *decoded : QByteArray()};
}

std::optional<QString> PictureSource::firstOf(const std::optional<QString>& imageValue) {
  if (!imageValue || imageValue->isEmpty()) return std::nullopt;
  if (!imageValue->startsWith(u'[')) return *imageValue;
  const QJsonArray list = QJsonDocument::fromJson(imageValue->toUtf8()).array();
  // Unreadable JSON arrives here as an empty array. Only the first element is tried, even when it
  // is unusable.
  if (list.isEmpty() || !list.first().isString() || list.first().toString().isEmpty()) return std::nullopt;
  return list.first().toString();
}

}  // namespace zivora
