#include "modules/products/controllers/ingredients.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zivora::app {

namespace {

QStringList pieces(const QString& text) {
  QStringList kept;
  for (const QString& piece : text.split(u',')) {
    if (const QString trimmed = piece.trimmed(); !trimmed.isEmpty()) kept << trimmed;
  }
  return kept;
}

}  // namespace

QStringList Ingredients::read(const std::optional<QString>& field) {
  if (!field || field->trimmed().isEmpty()) return {};
  const QJsonDocument document = QJsonDocument::fromJson(field->toUtf8());
  if (!document.isArray()) return pieces(*field);
  QStringList names;
  for (const QJsonValue& element : document.array()) {
    if (const QString name = element.toString().trimmed(); !name.isEmpty()) names << name;
  }
  return names;
}

std::optional<QString> Ingredients::fieldOf(const QString& typed) {
  const QStringList kept = pieces(typed);
  if (kept.isEmpty()) return std::nullopt;
  return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(kept)).toJson(QJsonDocument::Compact));
}

}  // namespace zivora::app
