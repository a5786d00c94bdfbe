#include "platform_client/platform_transport.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QTimer>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform_client/failed_future.h"
#include "platform_client/zivora_api_exception.h"

namespace zivora {

namespace {

bool sameOrigin(const QUrl& first, const QUrl& second) {
  return first.scheme().compare(second.scheme(), Qt::CaseInsensitive) == 0 &&
         first.host().compare(second.host(), Qt::CaseInsensitive) == 0 &&
         first.port(first.scheme() == QLatin1String("http") ? 80 : 443) ==
             second.port(second.scheme() == QLatin1String("http") ? 80 : 443);
}

QByteArray formDisposition(const QString& name, const QString& fileName = {}) {
  QByteArray text = "form-data; name=\"" + name.toUtf8() + '"';
  if (!fileName.isEmpty()) text += "; filename=\"" + fileName.toUtf8() + '"';
  return text;
}

// Throws std::runtime_error when a file cannot be opened; nothing is left behind then.
std::unique_ptr<QHttpMultiPart> multipartOf(const MultipartForm& form) {
  auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
  for (const auto& [name, text] : form.fields) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, formDisposition(name));
    part.setBody(text.toUtf8());
    multipart->append(part);
  }
  for (const auto& [name, path] : form.files) {
    auto* file = new QFile(path, multipart.get());
    if (!file->open(QIODevice::ReadOnly)) {
      throw std::runtime_error("Cannot read the file " + path.toStdString() + ": " + file->errorString().toStdString());
    }
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, formDisposition(name, QFileInfo(path).fileName()));
    part.setHeader(QNetworkRequest::ContentTypeHeader, QMimeDatabase().mimeTypeForFile(path).name());
    part.setBodyDevice(file);
    multipart->append(part);
  }
  return multipart;
}

// The state of one request under way, shared by the handlers of its reply.
struct Exchange {
  QPromise<PlatformAnswer> promise;
  bool connected = false;
  QString abortReason;  // set when this side gave the request up
  // The answer's bytes, taken from the reply as they arrive and kept as they came: a buffer grown piece after
  // piece would be copied again and again on the thread of the window.
  QByteArrayList pieces;
  qint64 received = 0;
};

// Whether a request of that method may follow that redirect: only to its own origin, and a write
// only with the same method and body.
bool mayFollow(const QByteArray& method, int status, const QUrl& origin, const QUrl& target) {
  if (!sameOrigin(origin, target)) return false;
  return method == "GET" || status == 307 || status == 308;
}

// `refused` runs when the platform answers 401; the request is given up when `scope` (if any) is destroyed, or
// once its answer passes `limit`.
QFuture<PlatformAnswer> watch(QNetworkReply* reply, const QByteArray& method, const QUrl& origin,
                              PlatformTimeouts timeouts, std::function<void()> refused, QObject* scope,
                              const AnswerLimit& limit) {
  // The network's thread waits while this much of the answer is not yet taken: an answer that comes faster than it is
  // taken neither piles up in memory nor floods the thread of the window with its pieces.
  reply->setReadBufferSize(PlatformTransport::pendingAnswerBytes);
  auto exchange = std::make_shared<Exchange>();
  exchange->promise.start();
  QFuture<PlatformAnswer> future = exchange->promise.future();
  const auto giveUp = [reply, exchange](const QString& reason) {
    if (!exchange->abortReason.isEmpty()) return;
    exchange->abortReason = reason;
    exchange->pieces.clear();
    reply->abort();
  };

  if (scope) QObject::connect(scope, &QObject::destroyed, reply, [giveUp] { giveUp(PlatformTransport::scopeEnded); });

  auto* idle = new QTimer(reply);
  idle->setSingleShot(true);
  idle->start(timeouts.connect);
  QObject::connect(idle, &QTimer::timeout, reply, [exchange, giveUp] {
    giveUp(exchange->connected ? PlatformTransport::receiveTimedOut : PlatformTransport::connectTimedOut);
  });
  auto* whole = new QTimer(reply);
  whole->setSingleShot(true);
  whole->start(timeouts.total);
  QObject::connect(whole, &QTimer::timeout, reply, [giveUp] { giveUp(PlatformTransport::totalTimedOut); });
  // Once connected, the idle limit counts from the last piece of data that moved either way.
  const auto moved = [idle, exchange, receive = timeouts.receive] {
    exchange->connected = true;
    idle->start(receive);
  };
  QObject::connect(reply, &QNetworkReply::requestSent, reply, moved);
  QObject::connect(reply, &QNetworkReply::uploadProgress, reply, moved);
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, moved);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, moved);
  // An answer announced beyond the limit is given up before its body comes. One that arrives beyond
  // it is given up at the piece that passes it: the reply's own count of the bytes received is
  // told only now and then, by which time a fast network may have brought far more.
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, giveUp, limit] {
    if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > limit.bytes) giveUp(limit.refusal);
  });
  // Takes what has arrived of the answer, never more than one byte past the limit; true once past it. Asked for no
  // more than has arrived: a read sets aside room for all it is asked for.
  const auto takeArrived = [reply, exchange, bytes = limit.bytes] {
    const qint64 wanted = std::min(reply->bytesAvailable(), bytes + 1 - exchange->received);
    if (wanted > 0) {
      exchange->pieces.append(reply->read(wanted));
      exchange->received += exchange->pieces.constLast().size();
    }
    return exchange->received > bytes;
  };
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [exchange, giveUp, takeArrived, limit] {
    if (exchange->abortReason.isEmpty() && takeArrived()) giveUp(limit.refusal);
  });

  QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, method, origin, giveUp](const QUrl& target) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (mayFollow(method, status, origin, origin.resolved(target))) {
      emit reply->redirectAllowed();
      return;
    }
    giveUp(sameOrigin(origin, origin.resolved(target)) ? PlatformTransport::redirectedWrite
                                                       : PlatformTransport::redirectElsewhere);
  });

  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, exchange, idle, whole, refused, takeArrived, limit] {
    idle->stop();
    whole->stop();
    reply->deleteLater();
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    if (exchange->abortReason.isEmpty() && takeArrived()) exchange->abortReason = limit.refusal;
    if (!exchange->abortReason.isEmpty()) {
      exchange->promise.setException(std::make_exception_ptr(ZivoraApiException(0, exchange->abortReason)));
      exchange->promise.finish();
      return;
    }
    PlatformAnswer answer{.status = status, .pieces = std::exchange(exchange->pieces, {})};
    if (status == 401 && refused) refused();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299) {
      exchange->promise.addResult(std::move(answer));
    } else {
      // An answered failure is described by its status alone: the client's own text names the
      // whole address.
      const QString description =
          status > 0 ? (QStringLiteral("HTTP %1 ").arg(status) +
                        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                           .trimmed()
                     : reply->errorString();
      exchange->promise.setException(
          std::make_exception_ptr(ZivoraApiException::fromHttpError(status, answer.body(), description)));
    }
    exchange->promise.finish();
  });
  return future;
}

}  // namespace

PlatformTransport::PlatformTransport(QNetworkAccessManager& network, QString baseUrl, QString locale,
                                     std::optional<QString> token, PlatformTimeouts timeouts,
                                     TokenRefused tokenRefused)
    : network_(&network),
      baseUrl_(std::move(baseUrl)),
      locale_(std::move(locale)),
      token_(std::move(token)),
      timeouts_(timeouts),
      tokenRefused_(std::move(tokenRefused)) {}

PlatformTransport PlatformTransport::boundTo(QObject* scope) const {
  PlatformTransport bound = *this;
  bound.scope_ = QPointer<QObject>(scope);
  return bound;
}

QFuture<QJsonObject> PlatformTransport::send(const QByteArray& method, const QString& path, PlatformBody body,
                                             const std::optional<QString>& idempotencyKey,
                                             const PlatformQuery& query) const {
  return request(method, path, body, idempotencyKey, query).then(&PlatformTransport::objectOf);
}

QFuture<QByteArray> PlatformTransport::download(const QString& path, const PlatformQuery& query) const {
  return request("GET", path, {}, std::nullopt, query).then([](const PlatformAnswer& answer) { return answer.body(); });
}

QJsonObject PlatformTransport::objectOf(const PlatformAnswer& answer) {
  const QByteArray body = answer.body();
  if (answer.status == 204 && body.trimmed().isEmpty()) return {};
  const QJsonDocument document = QJsonDocument::fromJson(body);
  if (!document.isObject()) throw ZivoraApiException(0, notPlatformAnswer);
  return document.object();
}

QString PlatformTransport::pathSegment(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }

bool PlatformTransport::isAllowedAddress(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  // A "." or ".." segment (an id of dots) would lead the request out of its path.
  for (const QString& segment : url.path().split(QLatin1Char('/'))) {
    if (segment == QLatin1String(".") || segment == QLatin1String("..")) return false;
  }
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  if (scheme != QLatin1String("http")) return false;
  return url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
         QHostAddress(url.host()).isLoopback();
}

QUrl PlatformTransport::urlOf(const QString& path, const PlatformQuery& query) const {
  QUrl url(baseUrl_ + path, QUrl::TolerantMode);
  QStringList pairs;
  for (const auto& [key, value] : query) {
    if (value.isNull() || !value.isValid()) continue;
    const QString text = value.toString();
    if (text.isEmpty()) continue;
    pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(text)));
  }
  if (!pairs.isEmpty()) url.setQuery(pairs.join(QLatin1Char('&')), QUrl::StrictMode);
  return url;
}

QFuture<PlatformAnswer> PlatformTransport::request(const QByteArray& method, const QString& path,
                                                   const PlatformBody& body,
                                                   const std::optional<QString>& idempotencyKey,
                                                   const PlatformQuery& query,
                                                   const std::optional<AnswerLimit>& limit) const {
  const QUrl url = urlOf(path, query);
  if (!isAllowedAddress(url)) return failedFuture<PlatformAnswer>(ZivoraApiException(0, addressRefused));
  if (!network_) return failedFuture<PlatformAnswer>(ZivoraApiException(0, networkClosed));
  if (scope_ && scope_->isNull()) return failedFuture<PlatformAnswer>(ZivoraApiException(0, scopeEnded));

  QNetworkRequest request(url);
  request.setRawHeader("Accept", "application/json");
  request.setRawHeader("Accept-Language", locale_.toUtf8());
  if (token_) request.setRawHeader("Authorization", "Bearer " + token_->toUtf8());
  if (idempotencyKey) request.setRawHeader("Idempotency-Key", idempotencyKey->toUtf8());
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);

  QNetworkReply* reply = nullptr;
  if (const auto* json = std::get_if<QJsonObject>(&body)) {
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    reply = network_->sendCustomRequest(request, method, QJsonDocument(*json).toJson(QJsonDocument::Compact));
  } else if (const auto* form = std::get_if<MultipartForm>(&body)) {
    std::unique_ptr<QHttpMultiPart> multipart;
    try {
      multipart = multipartOf(*form);
    } catch (const std::runtime_error& error) {
      return failedFuture<PlatformAnswer>(error);
    }
    reply = network_->sendCustomRequest(request, method, multipart.get());
    multipart.release()->setParent(reply);
  } else {
    reply = network_->sendCustomRequest(request, method);
  }
  std::function<void()> refused;
  if (token_ && tokenRefused_) refused = [told = tokenRefused_, sent = *token_] { told(sent); };
  return watch(reply, method, url, timeouts_, std::move(refused), scope_ ? scope_->data() : nullptr,
               limit && limit->bytes < maxAnswerBytes ? *limit : AnswerLimit{maxAnswerBytes, answerTooLarge});
}

}  // namespace zivora
