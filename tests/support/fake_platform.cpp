/*
 * Runs a small HTTP or HTTPS server on loopback, on a thread of its own, that gives scripted
 * answers to a test's requests. The test queues answers under a mutex; the server thread collects
 * each request until it is whole, posts a record of it to the platform object's thread, then takes
 * the next answer and sends it in the manner its kind asks for. Sockets are touched on the server
 * thread alone, so calls that need them go through onServerThread(), which waits for the work to
 * finish. The records are read on the test's thread, which must turn its event loop to receive
 * them.
 */
#include "support/fake_platform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace zivora::test {

namespace {

// The parts of a multipart body: each part's headers and content.
QList<std::pair<QByteArray, QByteArray>> formParts(const QMap<QByteArray, QByteArray>& headers, const QByteArray& body) {
  QList<std::pair<QByteArray, QByteArray>> parts;
  const QByteArray type = headers.value("content-type");
  const qsizetype at = type.indexOf("boundary=");
  if (at < 0) return parts;
  // The boundary is read to the end of the header, so it has to be the last parameter; quotes
  // around it are taken off.
  QByteArray boundary = type.mid(at + 9);
  if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
  const QByteArray delimiter = "--" + boundary;
  qsizetype from = body.indexOf(delimiter);
  while (from >= 0) {
    from += delimiter.size();
    // Two dashes after a delimiter mark the end of the body. A part with no delimiter after it is
    // left out.
    if (body.mid(from, 2) == "--") break;
    const qsizetype next = body.indexOf(delimiter, from);
    if (next < 0) break;
    // With "--b" as delimiter and "--b\r\nH\r\n\r\nv\r\n--b--" as body, from is 3 and next is 13:
    // the six bytes from 5 on are "H\r\n\r\nv", which split into the headers "H" and the content
    // "v".
    const QByteArray part = body.mid(from + 2, next - from - 4);  // without the CRLF around it
    const qsizetype split = part.indexOf("\r\n\r\n");
    parts.append({part.left(split), part.mid(split + 4)});
    from = next;
  }
  return parts;
}

QByteArray dispositionValue(const QByteArray& partHeaders, const char* key) {
  const QRegularExpression pattern(QStringLiteral("%1=\"([^\"]*)\"").arg(QLatin1String(key)));
  const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(partHeaders));
  return match.hasMatch() ? match.captured(1).toUtf8() : QByteArray();
}

}  // namespace

// A body that is not a JSON object, malformed ones included, gives an empty object.
QJsonObject RecordedRequest::json() const { return QJsonDocument::fromJson(body).object(); }

// Names stand in the order of the parts, repeated ones included. A part with a file shows it too:
// "photo" sent with a.png is listed as "photo=a.png".
QStringList RecordedRequest::formFields() const {
  QStringList names;
  for (const auto& [partHeaders, content] : formParts(headers, body)) {
    const QByteArray file = dispositionValue(partHeaders, "filename");
    QString name = QString::fromUtf8(dispositionValue(partHeaders, "name"));
    if (!file.isEmpty()) name += QLatin1Char('=') + QString::fromUtf8(file);
    names.append(name);
  }
  return names;
}

// The first part of that name counts. A missing part and an empty one give the same empty result,
// so formFields() is what tells them apart.
QByteArray RecordedRequest::formValue(const QString& name) const {
  for (const auto& [partHeaders, content] : formParts(headers, body)) {
    if (dispositionValue(partHeaders, "name") == name.toUtf8()) return content;
  }
  return {};
}

FakeAnswer FakeAnswer::json(int status, const QJsonValue& value) {
  // A document holds an array or an object; a bare string, number or null therefore goes out as
  // {}.
  const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
  return text(status, document.toJson(QJsonDocument::Compact), "application/json");
}

FakeAnswer FakeAnswer::text(int status, QByteArray body, QByteArray contentType) {
  FakeAnswer answer;
  answer.status = status;
  answer.body = std::move(body);
  answer.contentType = std::move(contentType);
  return answer;
}

FakeAnswer FakeAnswer::redirect(QByteArray location, int status) {
  FakeAnswer answer = text(status, {});
  answer.location = std::move(location);
  return answer;
}

FakeAnswer FakeAnswer::trickle(QByteArray body, std::chrono::milliseconds every) {
  FakeAnswer answer = text(200, std::move(body), "application/json");
  answer.kind = Kind::Trickle;
  // For this kind the delay is the time between two bytes, not a wait before the answer.
  answer.delay = every;
  return answer;
}

// The body is the head, the piece repeated as often as asked, then the tail. Without a count the
// pieces go on until the client leaves, and the tail is not sent.
FakeAnswer FakeAnswer::stream(QByteArray head, QByteArray piece, std::optional<qint64> pieces, QByteArray tail) {
  FakeAnswer answer = text(200, std::move(head), "application/json");
  answer.kind = Kind::Stream;
  answer.piece = std::move(piece);
  answer.pieces = pieces;
  answer.tail = std::move(tail);
  return answer;
}

// Opens a JSON string that is never closed, so a client cannot reach the end of the document
// however long it reads.
FakeAnswer FakeAnswer::endless() { return stream("{\"data\": \"", QByteArray(64 * 1024, 'x'), std::nullopt); }

FakeAnswer FakeAnswer::silent() {
  FakeAnswer answer;
  answer.kind = Kind::Silent;
  return answer;
}

FakeAnswer FakeAnswer::close() {
  FakeAnswer answer;
  answer.kind = Kind::Close;
  return answer;
}

// The fake platform's listening sockets and connections, made, read and written on its thread.
class FakePlatform::Server : public QObject {
 public:
  Server(FakePlatform& platform, std::optional<QSslConfiguration> tls) : platform_(platform), tls_(std::move(tls)) {}

  // Listens for the platform's connections; the port.
  quint16 listen();
  // The port of the server behind stalledAddress(), made at the first call.
  quint16 stalledPort();
  void answerHeld(const FakeAnswer& answer);
  qsizetype heldOpen() const;

 private:
  void accept();
  void read(QTcpSocket* socket);
  static void reply(QTcpSocket* socket, const FakeAnswer& answer);
  static void trickle(QTcpSocket* socket, const FakeAnswer& answer);
  static void stream(QTcpSocket* socket, const FakeAnswer& answer);

  FakePlatform& platform_;
  const std::optional<QSslConfiguration> tls_;
  QTcpServer* server_ = nullptr;
  QTcpServer* stalled_ = nullptr;
  // What each connection has sent of a request that is not whole yet.
  QMap<QTcpSocket*, QByteArray> buffers_;
  // Connections left unanswered, oldest first. The pointers turn null when a socket is deleted
  // after its client has gone.
  std::deque<QPointer<QTcpSocket>> held_;
};

FakePlatform::FakePlatform(const std::optional<QSslConfiguration>& tls, QObject* parent)
    : QObject(parent), server_(new Server(*this, tls)) {
  thread_.setObjectName(QStringLiteral("fake platform"));
  // The server has no parent because Qt refuses to move an object that has one. It must be moved
  // before it listens, so that its sockets are made on the thread that uses them.
  server_->moveToThread(&thread_);
  // Deletes the server, and its sockets with it, on their own thread as that thread ends.
  connect(&thread_, &QThread::finished, server_, &QObject::deleteLater);
  thread_.start();
  quint16 port = 0;
  onServerThread([&] { port = server_->listen(); });
  address_ = QStringLiteral("%1://127.0.0.1:%2").arg(tls ? QStringLiteral("https") : QStringLiteral("http")).arg(port);
}

FakePlatform::~FakePlatform() {
  thread_.quit();
  // The server refers to this object, so its thread must have ended before the members go.
  thread_.wait();
}

void FakePlatform::onServerThread(const std::function<void()>& work) const {
  // Blocking lets the callers' lambdas capture locals by reference and hand results back through
  // them. Called on the server thread itself, this would deadlock.
  QMetaObject::invokeMethod(server_, work, Qt::BlockingQueuedConnection);
}

quint16 FakePlatform::Server::listen() {
  if (tls_) {
    auto* server = new QSslServer(this);
    server->setSslConfiguration(*tls_);
    server_ = server;
  } else {
    server_ = new QTcpServer(this);
  }
  // This signal comes once a connection is in the pending queue, which for QSslServer is after the
  // TLS handshake; accept() then finds a socket that is ready for use.
  connect(server_, &QTcpServer::pendingConnectionAvailable, this, &Server::accept);
  // Port 0 lets the system choose a free one, so several fake platforms can run side by side.
  if (!server_->listen(QHostAddress::LocalHost, 0)) qFatal("the fake platform cannot listen");
  return server_->serverPort();
}

// The address says https, but a plain TCP server that never reads stands behind it: a client
// connects and then waits in its TLS handshake.
QString FakePlatform::stalledAddress() {
  quint16 port = 0;
  onServerThread([&] { port = server_->stalledPort(); });
  return QStringLiteral("https://127.0.0.1:%1").arg(port);
}

quint16 FakePlatform::Server::stalledPort() {
  if (!stalled_) {
    stalled_ = new QTcpServer(this);
    // Connections are taken and held, unread, until the fake platform goes.
    connect(stalled_, &QTcpServer::pendingConnectionAvailable, this, [this] {
      while (QTcpSocket* socket = stalled_->nextPendingConnection()) socket->setParent(this);
    });
    if (!stalled_->listen(QHostAddress::LocalHost, 0)) qFatal("the fake platform cannot listen");
  }
  return stalled_->serverPort();
}

void FakePlatform::enqueue(const FakeAnswer& answer) {
  const std::lock_guard lock(scriptMutex_);
  script_.push_back(answer);
}

void FakePlatform::answerAlways(const FakeAnswer& answer) {
  const std::lock_guard lock(scriptMutex_);
  fallback_ = answer;
}

FakeAnswer FakePlatform::nextAnswer() {
  const std::lock_guard lock(scriptMutex_);
  // The fallback is not used up: it answers each request that finds the script empty.
  if (script_.empty()) return fallback_;
  FakeAnswer answer = std::move(script_.front());
  script_.pop_front();
  return answer;
}

bool FakePlatform::waitForRequests(qsizetype count) const {
  const QDeadlineTimer deadline(10000);
  while (requests_.size() < count) {
    if (deadline.hasExpired()) return false;
    // The records arrive as queued calls on this thread, so merely sleeping here would never see
    // the count grow. This also lets a client living on this thread go on working.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

void FakePlatform::answerHeld(const FakeAnswer& answer) {
  onServerThread([&] { server_->answerHeld(answer); });
}

// Answers one connection, the oldest whose socket still exists, and does nothing when there is
// none. The answer is sent whole and at once, since reply() looks at neither its kind nor its
// delay.
void FakePlatform::Server::answerHeld(const FakeAnswer& answer) {
  while (!held_.empty()) {
    const QPointer<QTcpSocket> socket = held_.front();
    held_.pop_front();
    if (socket) {
      reply(socket, answer);
      return;
    }
  }
}

qsizetype FakePlatform::heldOpen() const {
  qsizetype open = 0;
  onServerThread([&] { open = server_->heldOpen(); });
  return open;
}

qsizetype FakePlatform::Server::heldOpen() const {
  // Entries stay in the list after their client hangs up, so the state is checked too; the count
  // falls as clients give up.
  return std::ranges::count_if(held_, [](const QPointer<QTcpSocket>& socket) {
    return socket && socket->state() == QAbstractSocket::ConnectedState;
  });
}

void FakePlatform::Server::accept() {
  // One signal may stand for several waiting connections.
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // By now the socket is only a key: its unfinished buffer goes, so that a later socket at the
    // same address does not inherit it.
    connect(socket, &QObject::destroyed, this, [this, socket] { buffers_.remove(socket); });
  }
}

// Runs each time bytes arrive and returns early until the headers and the announced body are all
// there; the headers are parsed afresh each time.
void FakePlatform::Server::read(QTcpSocket* socket) {
  QByteArray& buffer = buffers_[socket];
  buffer += socket->readAll();
  const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
  if (headEnd < 0) return;
  const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
  RecordedRequest request;
  const QList<QByteArray> start = lines.first().trimmed().split(' ');
  request.method = start.value(0).toStdString();
  const QByteArray target = start.value(1);
  request.target = target.toStdString();
  const qsizetype queryAt = target.indexOf('?');
  // For "/orders?limit=2" the path is "/orders" and the query "limit=2", while the target keeps
  // both.
  request.path = (queryAt < 0 ? target : target.left(queryAt)).toStdString();
  if (queryAt >= 0) request.query.setQuery(QString::fromLatin1(target.mid(queryAt + 1)));
  for (qsizetype index = 1; index < lines.size(); ++index) {
    const qsizetype colon = lines[index].indexOf(':');
    // Names are kept in lower case for lookup. The first colon splits, so a port in a Host value
    // survives; a repeated header keeps its last value.
    if (colon > 0) request.headers.insert(lines[index].left(colon).trimmed().toLower(), lines[index].mid(colon + 1).trimmed());
  }
  const qsizetype length = request.headers.value("content-length", "0").toLongLong();
  // With headEnd at 100 and a Content-Length of 20, the request is whole at 124 bytes. Without
  // that header it counts as having no body.
  if (buffer.size() < headEnd + 4 + length) return;
  request.body = buffer.mid(headEnd + 4, length);
  // Emptied so that later bytes on this connection do not record the same request again.
  buffer.clear();
  // Recorded on the test's thread, which reads the requests; before the answer leaves, so that the test has seen the
  // request by the time its client has the answer.
  QMetaObject::invokeMethod(
      &platform_, [&platform = platform_, request] { platform.requests_.append(request); }, Qt::QueuedConnection);

  // Taken only once a request is whole, so answers go out in the order requests are completed, not
  // the order connections were made.
  const FakeAnswer answer = platform_.nextAnswer();
  switch (answer.kind) {
    case FakeAnswer::Kind::Reply:
      if (answer.delay.count() > 0) {
        // The socket is the timer's context, so the answer is dropped if the socket is deleted
        // first.
        QTimer::singleShot(answer.delay, socket, [socket, answer] { reply(socket, answer); });
      } else {
        reply(socket, answer);
      }
      break;
    case FakeAnswer::Kind::Silent:
      held_.push_back(socket);
      break;
    case FakeAnswer::Kind::Close:
      // Drops the connection without a byte of answer.
      socket->abort();
      break;
    case FakeAnswer::Kind::Trickle:
      trickle(socket, answer);
      break;
    case FakeAnswer::Kind::Stream:
      stream(socket, answer);
      break;
  }
}

void FakePlatform::Server::trickle(QTcpSocket* socket, const FakeAnswer& answer) {
  socket->write("HTTP/1.1 200 Status\r\nContent-Type: " + answer.contentType + "\r\nContent-Length: " +
                QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n");
  auto* timer = new QTimer(socket);
  // Shared, because the handler's own captures are constant between ticks.
  auto sent = std::make_shared<qsizetype>(0);
  QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = answer.body] {
    // The full length was announced at the start, so the client knows more is due. Ten bytes every
    // 50 ms end at 500 ms, and the tick after that closes.
    if (*sent == body.size()) {
      timer->stop();
      socket->disconnectFromHost();
      return;
    }
    socket->write(body.mid((*sent)++, 1));
  });
  timer->start(answer.delay);
}

void FakePlatform::Server::stream(QTcpSocket* socket, const FakeAnswer& answer) {
  // Sent in chunks, as a platform writes what it makes as it goes: the last chunk ends the answer, not the close of the
  // connection, which an HTTP client may take, racing with the end of the body, for a request to send again.
  const auto chunked = [](const QByteArray& data) {
    // The size is in hex: ten bytes go out after "a". Empty data writes nothing, since a chunk of
    // size zero would end the answer early.
    return data.isEmpty() ? QByteArray() : QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
  };
  socket->write("HTTP/1.1 200 Status\r\nContent-Type: " + answer.contentType +
                "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + chunked(answer.body));
  // Topped up, by whole pieces about 64 kB at a time, whenever the client has taken most of what was written.
  const qint64 perChunk = std::max<qint64>(1, 64 * 1024 / answer.piece.size());
  // A piece of 1000 bytes gives 65 to a chunk; one above 64 kB goes alone. The piece must not be
  // empty, as its size is the divisor.
  const QByteArray chunk = chunked(answer.piece.repeated(perChunk));
  // Shared, so that the copy of topUp kept by the connection and the one called directly below
  // count down together.
  auto left = std::make_shared<std::optional<qint64>>(answer.pieces);
  const auto topUp = [socket, chunk, chunked, perChunk, left, answer] {
    // Keeps about four chunks waiting at most, so an endless answer does not fill memory. Once the
    // end is written the socket is closing, and the state check keeps later signals from writing
    // it twice.
    while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunk.size()) {
      if (*left && **left < perChunk) {
        // Of 150 pieces at 65 to a chunk, two chunks leave 20, which go out here with the tail. An
        // exact multiple leaves none, and the tail goes alone.
        socket->write(chunked(answer.piece.repeated(**left) + answer.tail) + "0\r\n\r\n");
        socket->disconnectFromHost();
        return;
      }
      socket->write(chunk);
      if (*left) **left -= perChunk;
    }
  };
  QObject::connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
  topUp();
}

void FakePlatform::Server::reply(QTcpSocket* socket, const FakeAnswer& answer) {
  QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n";
  head += "Content-Type: " + answer.contentType + "\r\n";
  if (!answer.location.isEmpty()) head += "Location: " + answer.location + "\r\n";
  head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
  socket->write(head + answer.body);
  // Closes only after the bytes still waiting have been written.
  socket->disconnectFromHost();
}

}  // namespace zivora::test
