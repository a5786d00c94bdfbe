/*
 * Turns payload text into a JSON object in two attempts: strict JSON first, then the plain form
 * rewritten as JSON and read by the same helper. Unreadable text raises no error but ends as an
 * empty object, which a caller cannot tell apart from a payload of "{}".
 */
#include "modules/platform/controllers/sync_payload_reader.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <optional>

namespace zivora::app {

namespace {

std::optional<QJsonObject> asObject(const QString& text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  // Valid JSON whose root is a list is refused as well, since callers look values up by key.
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  return document.object();
}

}  // namespace

QJsonObject SyncPayloadReader::parse(const QString& payload) {
  if (std::optional<QJsonObject> object = asObject(payload)) return *object;
  return parseLegacy(payload);
}

QJsonObject SyncPayloadReader::parseLegacy(const QString& payload) {
  static const QRegularExpression word(QStringLiteral("[^\\s\\[\\]{},:]+"));
  static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
  QString json;
  qsizetype copied = 0;
  for (QRegularExpressionMatchIterator it = word.globalMatch(payload); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    // Brackets, commas, colons and spaces between words are copied unchanged, so {ref: S1,
    // quantity: 2} becomes {"ref": "S1", "quantity": 2}.
    json += payload.mid(copied, match.capturedStart() - copied);
    const QString text = match.captured();
    const bool literal = text == QLatin1String("null") || text == QLatin1String("true") ||
                         text == QLatin1String("false") || number.match(text).hasMatch();
    if (literal) {
      json += text;
    } else {
      QString escaped = text;
      escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
      json += QLatin1Char('"') + escaped + QLatin1Char('"');
    }
    copied = match.capturedEnd();
  }
  json += payload.mid(copied);
  return asObject(json).value_or(QJsonObject{});
}

}  // namespace zivora::app
