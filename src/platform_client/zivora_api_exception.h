// The error of every online platform operation: the answer's status, message, code and field errors.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

namespace zivora {

// Thrown, never returned. Status 0 means that no answer arrived.
class ZivoraApiException : public std::exception {
 public:
  using FieldErrors = QMap<QString, QStringList>;

  ZivoraApiException(int status, QString message, std::optional<QString> code = std::nullopt,
                     FieldErrors errors = {});

  // From a failed exchange: the answer's status (0 without one) and body, and the HTTP client's
  // own description of the failure. The body's "message" and "code" win when it is a JSON object.
  static ZivoraApiException fromHttpError(int status, const QByteArray& body, const QString& clientDescription);

  int status() const { return status_; }
  const QString& message() const { return message_; }
  const std::optional<QString>& code() const { return code_; }
  const FieldErrors& errors() const { return errors_; }

  // "ZivoraApiException(404, C): M"; without a code "ZivoraApiException(404): M".
  QString toString() const;
  const char* what() const noexcept override { return what_.constData(); }

 private:
  int status_;
  QString message_;
  std::optional<QString> code_;
  FieldErrors errors_;
  QByteArray what_;
};

}  // namespace zivora
