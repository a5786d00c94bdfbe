// One HTTP exchange with the online platform: headers, query, body, time-outs, and failures as ZivoraApiException.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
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

// Told the token a request carried when the platform answered it 401: that token is no longer valid.
using TokenRefused = std::function<void(const QString& sentToken)>;

// A successful answer as it arrived, in the pieces it was taken from the network in: a large answer is joined by
// the thread that reads it, never by the window's, which only takes the pieces as they come.
struct PlatformAnswer {
  int status = 0;
  QByteArrayList pieces;

  // The answer whole: its one piece as it is, or the pieces joined.
  QByteArray body() const { return pieces.size() == 1 ? pieces.constFirst() : pieces.join(); }
};

// A tighter bound than PlatformTransport::maxAnswerBytes that one request puts on its answer, and
// the failure (status 0) of an answer that passes it.
struct AnswerLimit {
  qint64 bytes = 0;
  QString refusal;
};

// Used on the thread of its network manager (the UI thread). Certificates are always verified;
// plain http is refused except to this machine, and a redirect is followed only to the same
// scheme, host and port, so the token never reaches another host. A GET follows any such
// redirect; any other method only a 307 or 308, which repeats the same method and body: a write
// answered by another redirect was not received by the platform. Every request ends: an answer
// larger than maxAnswerBytes (or its own limit), a request older than its total time-out, or one
// whose scope has ended, is given up. An answer's bytes are taken from the reply and counted as
// they arrive, so one past its limit is given up before it is held whole. Nothing is logged.
class PlatformTransport {
 public:
  // Far above the largest real answer (a page of 200 products).
  static constexpr qint64 maxAnswerBytes = 32 * 1024 * 1024;
  // How much of an answer may have arrived without being taken yet: small enough that its pieces stay in the
  // ordinary heap, where taking and freeing them costs the thread of the window no mapping of memory.
  static constexpr qint64 pendingAnswerBytes = 64 * 1024;

  // The failures this side makes, all with status 0: no answer of the platform arrived.
  static inline const QString addressRefused =
      QStringLiteral("Adresse refusée : la plateforme se joint en https, par ses propres chemins.");
  static inline const QString networkClosed = QStringLiteral("Accès au réseau fermé.");
  static inline const QString connectTimedOut = QStringLiteral("La plateforme ne répond pas : connexion impossible.");
  static inline const QString receiveTimedOut = QStringLiteral("La plateforme a cessé de répondre.");
  static inline const QString totalTimedOut = QStringLiteral("Réponse de la plateforme trop lente : demande abandonnée.");
  static inline const QString answerTooLarge =
      QStringLiteral("Réponse de la plateforme trop volumineuse : demande abandonnée.");
  static inline const QString redirectElsewhere = QStringLiteral("Redirection vers une autre adresse refusée.");
  static inline const QString redirectedWrite =
      QStringLiteral("Envoi redirigé : la plateforme ne l’a pas reçu, il sera renvoyé.");
  static inline const QString notPlatformAnswer =
      QStringLiteral("Réponse inattendue : ce n’est pas une réponse de la plateforme (portail Wi-Fi ou proxy ?).");
  static inline const QString scopeEnded = QStringLiteral("Demande abandonnée : l’opération qui l’a lancée est terminée.");

  // `baseUrl` is the platform's address followed by "/api/v2". A token is sent as
  // "Authorization: Bearer <token>". `tokenRefused`, when given, hears every 401 answered to a
  // request that carried a token, on the network manager's thread, before the request fails.
  PlatformTransport(QNetworkAccessManager& network, QString baseUrl, QString locale, std::optional<QString> token,
                    PlatformTimeouts timeouts, TokenRefused tokenRefused = {});

  // The same transport, whose requests end with `scope`: once it is destroyed, those under way are
  // given up and no more are sent (each fails with scopeEnded).
  PlatformTransport boundTo(QObject* scope) const;

  const QString& baseUrl() const { return baseUrl_; }
  const QString& locale() const { return locale_; }
  // Read at each request, so a change reaches the later requests only.
  const std::optional<QString>& token() const { return token_; }
  void setToken(std::optional<QString> token) { token_ = std::move(token); }

  // The successful answer as it came. Fails with ZivoraApiException on every transport or HTTP
  // failure, and with the limit's refusal once the answer passes `limit`; a file of a form that
  // cannot be read fails with std::runtime_error.
  QFuture<PlatformAnswer> request(const QByteArray& method, const QString& path, const PlatformBody& body = {},
                                  const std::optional<QString>& idempotencyKey = std::nullopt,
                                  const PlatformQuery& query = {},
                                  const std::optional<AnswerLimit>& limit = std::nullopt) const;
  // As request(), read with objectOf().
  QFuture<QJsonObject> send(const QByteArray& method, const QString& path, PlatformBody body = {},
                            const std::optional<QString>& idempotencyKey = std::nullopt,
                            const PlatformQuery& query = {}) const;
  // A GET whose answer is taken as bytes.
  QFuture<QByteArray> download(const QString& path, const PlatformQuery& query) const;

  // The platform answers a JSON object, or nothing with status 204 (read as an empty object).
  // Anything else (a portal's page, a list, a text) fails with ZivoraApiException notPlatformAnswer.
  static QJsonObject objectOf(const PlatformAnswer& answer);

  // An id made safe to stand as one segment of a path: every byte but letters, digits, "-", ".",
  // "_" and "~" percent-encoded.
  static QString pathSegment(const QString& id);
  // https anywhere; http only to this machine; never a path with a "." or ".." segment.
  static bool isAllowedAddress(const QUrl& url);

 private:
  QUrl urlOf(const QString& path, const PlatformQuery& query) const;

  QPointer<QNetworkAccessManager> network_;
  // Set when bound: the object whose end ends the requests.
  std::optional<QPointer<QObject>> scope_;
  QString baseUrl_;
  QString locale_;
  std::optional<QString> token_;
  PlatformTimeouts timeouts_;
  TokenRefused tokenRefused_;
};

}  // namespace zivora
