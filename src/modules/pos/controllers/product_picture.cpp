/*
 * Picks the one picture to show from a product's stored image value, which is either plain text or
 * a JSON array of texts.
 */
#include "modules/pos/controllers/product_picture.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zivora::app {

std::optional<QString> ProductPicture::of(const std::optional<QString>& image) {
  if (!image || image->isEmpty()) return std::nullopt;
  if (!image->startsWith(u'[')) return *image;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(image->toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
  const QJsonArray pictures = document.array();
  if (pictures.isEmpty()) return std::nullopt;
  // The whole array is checked although only its first element is used: ["a.png", 5] gives no
  // picture.
  for (const QJsonValue& picture : pictures) {
    if (!picture.isString()) return std::nullopt;
  }
  return pictures.first().toString();
}

}  // namespace zivora::app
