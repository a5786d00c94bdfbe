/*
 * Builds the exception for a failed exchange and its printable text. fromHttpError() takes what it
 * can from the answer's body and hands it to the constructor, which renders the text once.
 */
#include "platform_client/zivora_api_exception.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform_client/json_readers.h"

namespace zivora {

ZivoraApiException::ZivoraApiException(int status, QString message, std::optional<QString> code, FieldErrors errors)
    : status_(status), message_(std::move(message)), code_(std::move(code)), errors_(std::move(errors)) {
  // Rendered last because toString() reads the other members; what() returns a pointer into these
  // bytes, so they are kept in the exception.
  what_ = toString().toUtf8();
}

ZivoraApiException ZivoraApiException::fromHttpError(int status, const QByteArray& body,
                                                     const QString& clientDescription) {
  const QJsonDocument document = QJsonDocument::fromJson(body);
  // A body that is empty, malformed or not an object becomes an empty object, so the lookups below
  // find nothing and the client's description serves as message.
  const QJsonObject answer = document.isObject() ? document.object() : QJsonObject();

  FieldErrors errors;
  const QJsonValue fields = answer.value(QLatin1String("errors"));
  if (fields.isObject()) {
    const QJsonObject byField = fields.toObject();
    for (auto entry = byField.begin(); entry != byField.end(); ++entry) {
      // A field holding one value instead of an array still becomes a list, of one entry.
      errors.insert(entry.key(),
                    entry.value().isArray() ? json::strings(entry.value()) : QStringList{json::textForm(entry.value())});
    }
  }

  std::optional<QString> message = json::str(answer.value(QLatin1String("message")));
  if (!message) message = clientDescription.isEmpty() ? QStringLiteral("Network error") : clientDescription;
  return ZivoraApiException(status, *message, json::str(answer.value(QLatin1String("code"))), std::move(errors));
}

QString ZivoraApiException::toString() const {
  QString text = QStringLiteral("ZivoraApiException(") + QString::number(status_);
  if (code_) text += QStringLiteral(", ") + *code_;
  return text + QStringLiteral("): ") + message_;
}

}  // namespace zivora
