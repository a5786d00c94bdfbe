// One HTTP exchange with the online platform: headers, query, body, time-outs, and failures as ZivoraApiException.
#pragma once

#include <QByteArray>
#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <optional>
#include <utility>
#include <variant>

#include "platform_client/multipart_form.h"
#include "platform_client/platform_timeouts.h"

class QNetworkAccessManager;

namespace zivora {

// Entries whose value is null or the empty text are dropped; the others are sent in their text form.
using PlatformQuery = QList<std::pair<QString, QVariant>>;
using PlatformBody = std::variant<std::monostate, QJsonObject, MultipartForm>;

// Used on the thread of its network manager (the UI thread). Certificates are always verified;
// plain http is refused except to this machine, and a redirect is followed only to the same
// scheme, host and port, so the token never reaches another host. Nothing is logged.
class PlatformTransport {
 public:
  // `baseUrl` is the platform's address followed by "/api/v2". A token is sent as
  // "Authorization: Bearer <token>".
  PlatformTransport(QNetworkAccessManager& network, QString baseUrl, QString locale, std::optional<QString> token,
                    PlatformTimeouts timeouts);

  const QString& baseUrl() const { return baseUrl_; }
  const QString& locale() const { return locale_; }
  // Read at each request, so a change reaches the later requests only.
  const std::optional<QString>& token() const { return token_; }
  void setToken(std::optional<QString> token) { token_ = std::move(token); }

  // The answer's body when it is a JSON object, else an empty object. Fails with
  // ZivoraApiException on every transport or HTTP failure; a file of a form that cannot be read
  // fails with std::runtime_error.
  QFuture<QJsonObject> send(const QByteArray& method, const QString& path, PlatformBody body = {},
                            const std::optional<QString>& idempotencyKey = std::nullopt,
                            const PlatformQuery& query = {}) const;
  // A GET whose answer is taken as bytes.
  QFuture<QByteArray> download(const QString& path, const PlatformQuery& query) const;

  // An id made safe to stand as one segment of a path: every byte but letters, digits, "-", ".",
  // "_" and "~" percent-encoded.
  static QString pathSegment(const QString& id);
  // https anywhere; http only to this machine; never a path with a "." or ".." segment.
  static bool isAllowedAddress(const QUrl& url);

 private:
  QFuture<QByteArray> exchange(const QByteArray& method, const QString& path, const PlatformBody& body,
                               const std::optional<QString>& idempotencyKey, const PlatformQuery& query) const;
  QUrl urlOf(const QString& path, const PlatformQuery& query) const;

  QPointer<QNetworkAccessManager> network_;
  QString baseUrl_;
  QString locale_;
  std::optional<QString> token_;
  PlatformTimeouts timeouts_;
};

}  // namespace zivora
