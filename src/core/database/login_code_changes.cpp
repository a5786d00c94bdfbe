/*
 * Converts the list of changed login codes to and from the JSON text kept in the settings.
 * `toText` writes four members per change and `fromText` reads them back under the same keys, in
 * the same order.
 */
#include "core/database/login_code_changes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zivora {

namespace {

const QString idKey = QStringLiteral("id");
const QString nameKey = QStringLiteral("name");
const QString fromKey = QStringLiteral("from");
const QString toKey = QStringLiteral("to");

}  // namespace

std::vector<LoginCodeChange> LoginCodeChanges::fromText(const QString& text) {
  std::vector<LoginCodeChange> changes;
  // Text that doesn't parse gives a null document, whose array is empty, so the loop adds nothing.
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  for (const QJsonValue& entry : document.array()) {
    const QJsonObject object = entry.toObject();
    // Only the user id and new code are required; a missing name or former code is read as an
    // empty string.
    if (!object.value(idKey).isString() || !object.value(toKey).isString()) continue;
    changes.push_back({object.value(idKey).toString(), object.value(nameKey).toString(),
                       object.value(fromKey).toString(), object.value(toKey).toString()});
  }
  return changes;
}

QString LoginCodeChanges::toText(const std::vector<LoginCodeChange>& changes) {
  QJsonArray array;
  for (const LoginCodeChange& change : changes) {
    array.append(QJsonObject{{idKey, change.userId}, {nameKey, change.name}, {fromKey, change.formerCode},
                             {toKey, change.newCode}});
  }
  return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

}  // namespace zivora
