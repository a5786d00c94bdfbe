/*
 * Turns the picture field into a list of texts and back; a single picture is kept as bare text, so
 * a leading "[" is what marks a list.
 */
#include "modules/products/controllers/product_images.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zivora::app {

QStringList ProductImages::decode(const std::optional<QString>& field) {
  if (!field || field->isEmpty()) return {};
  if (!field->startsWith(u'[')) return {*field};
  const QJsonDocument document = QJsonDocument::fromJson(field->toUtf8());
  if (!document.isArray()) return {};
  QStringList images;
  for (const QJsonValue& element : document.array()) {
    // One element that is not text voids the whole list: ["a", 1] gives no picture, not "a".
    if (!element.isString()) return {};
    images << element.toString();
  }
  return images;
}

std::optional<QString> ProductImages::encode(const QStringList& images) {
  if (images.isEmpty()) return std::nullopt;
  if (images.size() == 1) return images.front();
  return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(images)).toJson(QJsonDocument::Compact));
}

}  // namespace zivora::app
